#include "src/core/app/game_core_systems.h"

#include <memory>

#include "generated/cleanup_systems.h"
#include "generated/contexts.h"
#include "generated/event_systems.h"
#include "src/ads/advertisements_systems.h"
#include "src/analytics/analytic_systems.h"
#include "src/analytics/analytics_service_systems.h"
#include "src/audio/audio_systems.h"
#include "src/audio/settings/audio_settings_systems.h"
#include "src/core/configs/configs_catalogs_manager.h"
#include "src/core/configs/debug_log_config.h"
#include "src/core/configs/game_config.h"
#include "src/flow/application_start_systems.h"
#include "src/flow/application_state_transition_systems.h"
#include "src/gameplay/game_systems.h"
#include "src/input/editor_input_system.h"
#include "src/input/input_group_systems.h"
#include "src/input/joystick_systems.h"
#include "src/levels/game_levels_systems.h"
#include "src/levels/level_select_systems.h"
#include "src/play/play_systems.h"
#include "src/playerdata/data_storage_group_systems.h"
#include "src/playerdata/level_reward_systems.h"
#include "src/playerdata/player_data_report.h"
#include "src/playerdata/player_data_systems.h"
#include "src/ui/open_screen_report.h"

namespace Core {

GameCoreSystems::GameCoreSystems(Contexts& contexts) {
    using Configs::ConfigsCatalogsManager;
    // Both configs must exist before any group is built; the groups that take them join the
    // pipeline at their positions below.
    GameConfig* gameConfig = ConfigsCatalogsManager::GetConfig<GameConfig>();
    DebugLogConfig* debugLogConfig = ConfigsCatalogsManager::GetConfig<DebugLogConfig>();

    // 1-11: advertising, analytics, editor shortcuts, data storage, input with UI buttons, audio,
    // application start, player data, state transitions, levels and gameplay take these
    // positions, in this order, as each subsystem is built.
    Add(std::make_unique<Advertisement::AdvertisementsSystems>(contexts.advertisement,
                                                               contexts.game));
    Add(std::make_unique<Analytics::AnalyticSystems>(contexts.analytic, contexts.game,
                                                     contexts.state));
    // The level events live from the analytics group to the analytic cleanup; the publisher's
    // service takes them in between.
    Add(std::make_unique<Analytics::InitializePallixSystem>(contexts.analytic));
    Add(std::make_unique<Analytics::PallixGameLevelStartEventListenerSystem>(contexts.analytic));
    Add(std::make_unique<Analytics::PallixGameLevelFinishEventListenerSystem>(contexts.analytic));
    Add(std::make_unique<DeveloperMode::EditorInputSystem>(contexts));
    // Early: a save or load requested by any later group is carried out on the next frame.
    Add(std::make_unique<DataStorage::DataStorageGroupSystems>(contexts.game, debugLogConfig));
    Add(std::make_unique<Input::InputGroupSystems>(contexts));
    // Empty: the puzzle uses no on-screen joystick.
    Add(std::make_unique<Input::JoystickSystems>());
    Add(std::make_unique<Audio::AudioSystems>(contexts));
    // The player's sound and music switches, on the pool the audio group has just built.
    Add(std::make_unique<Audio::AudioSettingsSystems>(contexts));
    Add(std::make_unique<ApplicationStart::ApplicationStartSystems>(contexts.game, contexts.state,
                                                                    contexts.ui));
    Add(std::make_unique<PlayerData::PlayerDataSystems>(contexts.game, contexts.state));
    // Beside the record's own reactions: a win's coins join the save its win requests.
    Add(std::make_unique<PlayerData::LevelCompleteRewardSystems>(contexts));
    // Before the transitions: a level chosen in the level select starts its play this frame,
    // and Next after a replay names the level the transition's load builds.
    Add(std::make_unique<GameLevels::LevelSelectSystems>(contexts));
    PlayerData::RegisterPlayerDataReport(contexts.game);
    UI::RegisterOpenScreenReport();
    Add(std::make_unique<ApplicationStates::ApplicationStateTransitionSystems>(
        contexts.game, contexts.level, contexts.state));
    Add(std::make_unique<GameLevels::GameLevelsSystems>(contexts.game, contexts.level));
    // After the level loading group: a level built this frame is played this frame.
    Add(std::make_unique<GameSystems>(contexts, gameConfig));
    // After the gameplay group: the frame's moves are counted in the frame they end.
    Add(std::make_unique<Play::PlaySystems>(contexts));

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
