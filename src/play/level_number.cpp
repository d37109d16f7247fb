#include "src/play/level_number.h"

#include "generated/contexts.h"
#include "src/levels/level_select_systems.h"

namespace Core::Play {

int PlayedLevelNumber(Contexts& contexts) {
    GameEntity* player = contexts.game.currentPlayerDataEntity();
    if (player == nullptr || !player->hasPlayerCurrentGameLevel()) {
        return 1;
    }
    // A level played again from the level select is numbered by its own place in the list.
    return Core::GameLevels::LevelIndexToBuild(contexts.game,
                                               player->playerCurrentGameLevel()->value) +
           1;
}

}  // namespace Core::Play
