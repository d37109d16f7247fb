/*
 * Builds the feature that holds the five transition listeners, giving each the State context it
 * collects from and, where it writes elsewhere, the game or level context too.
 */
#include "src/flow/application_state_transition_systems.h"

#include <memory>

#include "src/flow/transition_listener_systems.h"

namespace Core::ApplicationStates {

ApplicationStateTransitionSystems::ApplicationStateTransitionSystems(GameContext& gameContext,
                                                                     LevelContext& levelContext,
                                                                     StateContext& stateContext)
    : Feature("ApplicationStateTransitionSystems") {
    Add(std::make_unique<StartGameTransitionListenerSystem>(gameContext, stateContext));
    Add(std::make_unique<VictoryTransitionListenerSystem>(gameContext, stateContext));
    Add(std::make_unique<DefeatTransitionListenerSystem>(gameContext, stateContext));
    // Restart takes no game context because it leaves GameStarted alone and writes only to the
    // State context.
    Add(std::make_unique<RestartLevelTransitionListenerSystem>(stateContext));
    Add(std::make_unique<CompleteLevelTransitionListenerSystem>(levelContext, stateContext));
}

}  // namespace Core::ApplicationStates
