#pragma once

#include "generated/contexts.h"

namespace Gameplay {

// A level is being played: the current game entity carries GameStarted.
inline bool IsGameStarted(Contexts& contexts) {
    GameEntity* game = contexts.game.currentGameEntity();
    return game != nullptr && game->isGameStarted();
}

}  // namespace Gameplay
