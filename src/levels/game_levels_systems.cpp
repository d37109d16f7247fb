/*
 * Adds the three level systems in the order their steps rely on, with the build ahead of the load
 * start, and keeps the build system's address for completeLoad().
 */
#include "src/levels/game_levels_systems.h"

#include "generated/contexts.h"
#include "src/levels/complete_load_game_level_system.h"
#include "src/levels/initialize_game_levels_system.h"
#include "src/levels/start_load_game_level_system.h"

namespace Core::GameLevels {

GameLevelsSystems::GameLevelsSystems(GameContext& gameContext, LevelContext& levelContext) {
    Emplace<InitializeGameLevelsSystem>(gameContext);
    completeLoad_ = &Emplace<CompleteLoadGameLevelSystem>(gameContext, levelContext);
    Emplace<StartLoadGameLevelSystem>(gameContext, levelContext);
}

}  // namespace Core::GameLevels
