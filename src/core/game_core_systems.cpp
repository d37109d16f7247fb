#include "src/core/game_core_systems.h"

#include <memory>

#include "generated/cleanup_systems.h"
#include "generated/contexts.h"
#include "generated/event_systems.h"
#include "src/core/configs/configs_catalogs_manager.h"
#include "src/core/configs/debug_log_config.h"
#include "src/core/configs/game_config.h"

namespace Core {

GameCoreSystems::GameCoreSystems(Contexts& contexts) {
    using Configs::ConfigsCatalogsManager;
    // Both configs must exist before any group is built; the groups that take them join the
    // pipeline at their positions below.
    [[maybe_unused]] GameConfig* gameConfig = ConfigsCatalogsManager::GetConfig<GameConfig>();
    [[maybe_unused]] DebugLogConfig* debugLogConfig =
        ConfigsCatalogsManager::GetConfig<DebugLogConfig>();

    // 1-11: advertising, analytics, editor shortcuts, data storage, input with UI buttons, audio,
    // application start, player data, state transitions, levels and gameplay take these
    // positions, in this order, as each subsystem is built.

    // 12-21: the generated announcements and one-frame cleanups close every frame.
    Add(std::make_unique<AdvertisementEventSystems>(contexts));
    Add(std::make_unique<AdvertisementCleanupSystems>(contexts));
    Add(std::make_unique<AnalyticEventSystems>(contexts));
    Add(std::make_unique<AnalyticCleanupSystems>(contexts));
    Add(std::make_unique<GameEventSystems>(contexts));
    Add(std::make_unique<GameCleanupSystems>(contexts));
    Add(std::make_unique<InputCleanupSystems>(contexts));
    Add(std::make_unique<InputEventSystems>(contexts));
    Add(std::make_unique<StateEventSystems>(contexts));
    Add(std::make_unique<StateCleanupSystems>(contexts));
}

}  // namespace Core
