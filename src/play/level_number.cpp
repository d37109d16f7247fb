#include "src/play/level_number.h"

#include "generated/contexts.h"

namespace Core::Play {

int PlayedLevelNumber(Contexts& contexts) {
    GameEntity* player = contexts.game.currentPlayerDataEntity();
    if (player == nullptr || !player->hasPlayerCurrentGameLevel()) {
        return 1;
    }
    return player->playerCurrentGameLevel()->value + 1;
}

}  // namespace Core::Play
