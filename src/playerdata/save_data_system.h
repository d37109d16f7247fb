#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ecs/reactive_system.h"
#include "generated/game_entity.h"

class DebugLogConfig;
class GameContext;

namespace Core::DataStorage {

// Saves the storable components of an entity as one compact JSON object under its DataKey.
//
// Trigger: SaveData added (Game context). Filter: the entity has a DataKey.
// The members are the components implementing ISavableData, in ascending component index order,
// each keyed by its record's full type name; a save always writes the whole object.
class SaveDataSystem : public ecs::ReactiveSystem<GameEntity> {
public:
    SaveDataSystem(GameContext& context, DebugLogConfig* debugLogConfig);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    DebugLogConfig* _debugLogConfig;
};

// The stored form of an entity: its storable components in index order.
std::string StoredDocument(const GameEntity& entity);

}  // namespace Core::DataStorage
