/*
 * Assembles the systems that create the player record, finish its loading and update it during
 * play. They are added in the order the record needs them: defaults first, then the load
 * reactions, then the reactions to play.
 */
#include "src/playerdata/player_data_systems.h"

#include <memory>

#include "generated/game_context.h"
#include "generated/state_context.h"
#include "src/playerdata/player_data_initialize_system.h"
#include "src/playerdata/player_data_load_systems.h"
#include "src/playerdata/player_progress_systems.h"

namespace Core::PlayerData {

PlayerDataSystems::PlayerDataSystems(GameContext& gameContext, StateContext& stateContext)
    : Feature("PlayerDataSystems") {
    Add(std::make_unique<PlayerDataInitializeSystem>(gameContext));
    Add(std::make_unique<PlayerDataLoadFailedSystem>(gameContext));
    // After the failed-load reaction, which reports the load as done in the same pass.
    Add(std::make_unique<PlayerDataLoadCompleteSystem>(gameContext, stateContext));
    // Stores the start time in the play-time field, which the three systems below replace with the
    // elapsed seconds: started at 120 and won at 165 gives 45.
    Add(std::make_unique<StartPlayGameLevelReactSystem>(gameContext));
    Add(std::make_unique<PlayerWonTheGameReactSystem>(gameContext, stateContext));
    Add(std::make_unique<PlayerFailedTheGameLevelReactSystem>(gameContext, stateContext));
    Add(std::make_unique<PlayerRestartCurrentGameLevelReactSystem>(gameContext, stateContext));
}

}  // namespace Core::PlayerData
