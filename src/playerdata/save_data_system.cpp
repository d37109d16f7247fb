/*
 * Turns entities flagged for saving into JSON text and hands it to the engine's preferences. For
 * each entity with a key, Execute has StoredDocument rebuild the whole document from the
 * components the entity holds, so no earlier stored text is merged in.
 */
#include "src/playerdata/save_data_system.h"

#include <nlohmann/json.hpp>

#include "engine/assets/preferences.h"
#include "generated/game_context.h"
#include "generated/game_matcher.h"
#include "generated/savable_data.h"
#include "src/core/configs/debug_log_config.h"
#include "src/diagnostics/dbg.h"

namespace Core::DataStorage {

std::string StoredDocument(const GameEntity& entity) {
    // Ordered, so the members keep the component index order they are added in.
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    const ecs::ContextInfo& info = entity.contextInfo();
    for (int i = 0; i < entity.totalComponents(); ++i) {
        const auto* savable = dynamic_cast<const ISavableData*>(entity.GetComponent(i));
        // dynamic_cast gives null both for a null component pointer and for a type that is not
        // ISavableData, so either is left out.
        if (savable != nullptr) {
            document[info.componentTypes[i].fullName] = savable->GetValue();
        }
    }
    // Without an indent argument dump writes a single line; an entity with nothing storable gives
    // {}.
    return document.dump();
}

SaveDataSystem::SaveDataSystem(GameContext& context, DebugLogConfig* debugLogConfig)
    : ecs::ReactiveSystem<GameEntity>(context), _debugLogConfig(debugLogConfig) {}

std::unique_ptr<ecs::Collector> SaveDataSystem::GetTrigger(ecs::Context& context) {
    return std::make_unique<ecs::Collector>(context.GetGroup(GameMatcher::SaveData()),
                                            ecs::GroupEvent::Added);
}

bool SaveDataSystem::Filter(GameEntity& entity) {
    // Execute dereferences dataKey(), so an entity without one must stop here.
    return entity.hasDataKey();
}

void SaveDataSystem::Execute(std::vector<GameEntity*>& entities) {
    for (GameEntity* entity : entities) {
        const std::string& key = entity->dataKey()->value;
        engine::Preferences::SetString(key, StoredDocument(*entity));
        if (_debugLogConfig != nullptr && _debugLogConfig->saveAndLoadData) {
            Dbg::Log("Данные: " + key + " сохранены");
        }
    }
}

}  // namespace Core::DataStorage
