/*
 * Raises one flag on each context straight from the constructor and adds no child systems, so
 * nothing waits for a first frame.
 */
#include "src/flow/initialize_game_system.h"

#include "generated/game_context.h"
#include "generated/state_context.h"

namespace Core::ApplicationStart {

InitializeGameSystem::InitializeGameSystem(GameContext& gameContext, StateContext& stateContext)
    : Feature("InitializeGameSystem") {
    stateContext.isStaticAppState(true);
    gameContext.isStaticCurrentGame(true);
}

}  // namespace Core::ApplicationStart
