#include "src/playerdata/load_data_system.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/assets/json_limits.h"
#include "engine/assets/preferences.h"
#include "generated/game_components.h"
#include "generated/game_components_lookup.h"
#include "generated/game_context.h"
#include "generated/game_matcher.h"
#include "generated/savable_data.h"
#include "src/core/configs/debug_log_config.h"
#include "src/diagnostics/dbg.h"

namespace Core::DataStorage {

namespace {

// Kinds whose adding starts work somewhere in the game: the storage's own requests and reports,
// the level cleanup's mark (the cleanup destroys what carries it), the start of a level (counted
// and saved), a completion (an event, and counted toward the win), a shape's selection and its
// move, and the requests and reports of rewards and advertisements. A stored document never
// adds one of them.
bool StartsWork(int index) {
    using L = GameComponentsLookup;
    switch (index) {
        case L::LoadData:
        case L::SaveData:
        case L::LoadingDatasuccessful:
        case L::LoadingDataFailed:
        case L::GameLevelCleanup:
        case L::GameStarted:
        case L::Completed:
        case L::SelectedShape:
        case L::TargetSet:
        case L::PlayerMoneyRewardRequest:
        case L::AdsGameShowRequest:
        case L::AdsRewardResult:
            return true;
        default:
            return false;
    }
}

int IndexOfRecord(const ecs::ContextInfo& info, const std::string& fullName) {
    for (int i = 0; i < static_cast<int>(info.componentTypes.size()); ++i) {
        if (fullName == info.componentTypes[i].fullName) {
            return i;
        }
    }
    return -1;
}

// The stored text as the preferences hold it. A value that is not a string (a hand-edited file)
// is not "nothing stored": its JSON text is returned so that it is kept like any unreadable text.
std::string StoredText(const std::string& key, bool& notAString) {
    notAString = false;
    const nlohmann::json& values = engine::Preferences::store().values();
    const auto it = values.find(key);
    if (it == values.end()) {
        return {};
    }
    if (it->is_string()) {
        return it->get<std::string>();
    }
    notAString = true;
    return it->dump();
}

}  // namespace

std::string CorruptKeyFor(const std::string& key, const std::string& text) {
    std::string candidate = key + ".corrupt";
    for (int n = 1;; ++n) {
        if (!engine::Preferences::HasKey(candidate) ||
            engine::Preferences::GetString(candidate, "") == text) {
            return candidate;
        }
        candidate = key + ".corrupt." + std::to_string(n);
    }
}

LoadDataSystem::LoadDataSystem(GameContext& context, DebugLogConfig* debugLogConfig)
    : ecs::ReactiveSystem<GameEntity>(context),
      _gameContext(context),
      _debugLogConfig(debugLogConfig) {}

std::unique_ptr<ecs::Collector> LoadDataSystem::GetTrigger(ecs::Context& context) {
    return std::make_unique<ecs::Collector>(context.GetGroup(GameMatcher::LoadData()),
                                            ecs::GroupEvent::Added);
}

bool LoadDataSystem::Filter(GameEntity& entity) {
    return entity.hasDataKey();
}

void LoadDataSystem::Execute(std::vector<GameEntity*>& entities) {
    for (GameEntity* entity : entities) {
        if (entity->isEnabled() && entity->hasDataKey()) {
            Load(*entity);
        }
    }
}

void LoadDataSystem::Load(GameEntity& entity) {
    const bool log = _debugLogConfig != nullptr && _debugLogConfig->saveAndLoadData;
    // A copy: a document member may replace the DataKey itself.
    const std::string key = entity.dataKey()->value;
    bool notAString = false;
    const std::string text = StoredText(key, notAString);
    if (text.empty()) {
        if (log) {
            Dbg::Log("LoadDataSystem файл с данными не найден");
        }
        entity.systemTriggerLoadingDataFailed(true);
        return;
    }

    std::string parseError;
    std::optional<nlohmann::json> parsed;
    if (!notAString) {
        parsed = engine::ParseJsonWithinLimits(text, parseError);
    }
    if (!parsed || !parsed->is_object()) {
        const std::string why = notAString ? "it is not a text"
                                : !parsed  ? "it is not JSON (" + parseError + ")"
                                           : "it is not a JSON object";
        const std::string kept = CorruptKeyFor(key, text);
        engine::Preferences::SetString(kept, text);
        Dbg::LogError("LoadDataSystem: the data stored under \"" + key +
                      "\" cannot be read: " + why + "; it is kept under \"" + kept +
                      "\" and the game starts from the defaults");
        entity.systemTriggerLoadingDataFailed(true);
        return;
    }

    const ecs::ContextInfo& info = entity.contextInfo();
    // Whether the next save would write back anything but what is stored now: then the text is
    // kept aside before anything is written, as an unreadable one is.
    bool changed = false;
    const auto skip = [&](const std::string& name, const std::string& why) {
        Dbg::LogWarning("LoadDataSystem: \"" + key + "\" member \"" + name + "\" " + why);
        changed = true;
    };
    // Members in document order; a replace tells the component's listeners, so they hear the
    // stored value.
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(text, nullptr, false);
    for (const auto& [name, value] : document.items()) {
        const int index = IndexOfRecord(info, name);
        if (index < 0) {
            skip(name, "names no component; skipped");
            continue;
        }
        std::unique_ptr<ecs::IComponent> instance = info.componentTypes[index].create();
        auto* savable = dynamic_cast<ISavableData*>(instance.get());
        if (savable != nullptr) {
            // The stored value goes in before the component is put on the entity, so a value
            // that does not convert leaves the component as it was.
            if (!savable->SetValue(nlohmann::json(value))) {
                std::string current = "unset";
                if (const auto* held =
                        dynamic_cast<const ISavableData*>(entity.GetComponent(index));
                    held != nullptr) {
                    current = held->GetValue().dump();
                }
                skip(name, "holds " + value.dump() + ", not a 32-bit integer; skipped, it stays " +
                               current);
                continue;
            }
            if (savable->GetValue() != nlohmann::json(value)) {
                skip(name, "holds " + value.dump() + ", not a whole number; taken as " +
                               savable->GetValue().dump());
            }
            // A level index below 0 names no level: every level build would fail on it.
            auto* level =
                dynamic_cast<Core::PlayerData::PlayerCurrentGameLevelComponent*>(instance.get());
            if (level != nullptr && level->value < 0) {
                skip(name, "holds " + value.dump() + ", a level index below 0; taken as 0");
                level->value = 0;
            }
            entity.ReplaceComponent(index, std::move(instance));
            continue;
        }
        // Not storable: the component is put on with its defaults and the value ignored (so the
        // next save drops the member), unless that would start work (a request, an event, a
        // cleanup), take away what the entity holds or set up a second holder of a kind another
        // entity carries (a unique flag, an index key).
        if (StartsWork(index)) {
            skip(name, "would start the game's work on the record; skipped");
            continue;
        }
        if (entity.HasComponent(index) ||
            _gameContext.GetGroup(GameMatcher::AllOf({index})).count() > 0) {
            skip(name, "is not stored data and is already in use; skipped");
            continue;
        }
        entity.AddComponent(index, std::move(instance));
        changed = true;
    }
    if (changed) {
        const std::string kept = CorruptKeyFor(key, text);
        engine::Preferences::SetString(kept, text);
        Dbg::LogWarning("LoadDataSystem: the data stored under \"" + key +
                        "\" is not read exactly as stored; it is kept under \"" + kept +
                        "\" as it was");
    }

    entity.systemTriggerLoadingDatasuccessful(true);
    if (log) {
        Dbg::Log("LoadDataSystem Данные: " + key + " загружены ");
    }
}

}  // namespace Core::DataStorage
