/*
 * Turns five transition flags on the State context into follow-up work. Game, Victory and Defeat
 * set or clear GameStarted on the current game entity. Restart and CompleteLevel flag the
 * application-state entity for the main menu, the latter after asking for the next level. The
 * Execute methods ignore the collected list, so two entities collected together still cause one
 * action.
 */
#include "src/flow/transition_listener_systems.h"

#include "ecs/added_trigger.h"
#include "generated/game_context.h"
#include "generated/level_context.h"
#include "generated/state_context.h"
#include "generated/state_matcher.h"

namespace Core::ApplicationStates {

namespace {

// Without a current game entity the change is dropped, not kept for later.
void SetGameStarted(GameContext& context, bool started) {
    if (GameEntity* currentGame = context.currentGameEntity(); currentGame != nullptr) {
        currentGame->isGameStarted(started);
    }
}

// Sets the flag on the existing application-state entity; when there is none, the request is
// dropped without a log line.
void RequestMainMenu(StateContext& context) {
    if (StateEntity* appState = context.appStateEntity(); appState != nullptr) {
        appState->transitionMainMenu(true);
    }
}

}  // namespace

// The State context goes to the base as the source of the trigger, while the game context is kept
// because GameStarted is written there.
StartGameTransitionListenerSystem::StartGameTransitionListenerSystem(GameContext& gameContext,
                                                                     StateContext& stateContext)
    : ecs::ReactiveSystem<StateEntity>(stateContext), _gameContext(gameContext) {}

std::unique_ptr<ecs::Collector> StartGameTransitionListenerSystem::GetTrigger(
    ecs::Context& context) {
    return ecs::AddedOf(context, StateMatcher::Game());
}

void StartGameTransitionListenerSystem::Execute(std::vector<StateEntity*>&) {
    SetGameStarted(_gameContext, true);
}

VictoryTransitionListenerSystem::VictoryTransitionListenerSystem(GameContext& gameContext,
                                                                 StateContext& stateContext)
    : ecs::ReactiveSystem<StateEntity>(stateContext), _gameContext(gameContext) {}

std::unique_ptr<ecs::Collector> VictoryTransitionListenerSystem::GetTrigger(ecs::Context& context) {
    return ecs::AddedOf(context, StateMatcher::Victory());
}

void VictoryTransitionListenerSystem::Execute(std::vector<StateEntity*>&) {
    SetGameStarted(_gameContext, false);
}

DefeatTransitionListenerSystem::DefeatTransitionListenerSystem(GameContext& gameContext,
                                                               StateContext& stateContext)
    : ecs::ReactiveSystem<StateEntity>(stateContext), _gameContext(gameContext) {}

std::unique_ptr<ecs::Collector> DefeatTransitionListenerSystem::GetTrigger(ecs::Context& context) {
    return ecs::AddedOf(context, StateMatcher::Defeat());
}

// Clears the same flag as Victory, so code that reads only GameStarted cannot tell the two endings
// apart.
void DefeatTransitionListenerSystem::Execute(std::vector<StateEntity*>&) {
    SetGameStarted(_gameContext, false);
}

RestartLevelTransitionListenerSystem::RestartLevelTransitionListenerSystem(
    StateContext& stateContext)
    : ecs::ReactiveSystem<StateEntity>(stateContext), _stateContext(stateContext) {}

std::unique_ptr<ecs::Collector> RestartLevelTransitionListenerSystem::GetTrigger(
    ecs::Context& context) {
    return ecs::AddedOf(context, StateMatcher::Restart());
}

void RestartLevelTransitionListenerSystem::Execute(std::vector<StateEntity*>&) {
    RequestMainMenu(_stateContext);
}

CompleteLevelTransitionListenerSystem::CompleteLevelTransitionListenerSystem(
    LevelContext& levelContext, StateContext& stateContext)
    : ecs::ReactiveSystem<StateEntity>(stateContext),
      _levelContext(levelContext),
      _stateContext(stateContext) {}

std::unique_ptr<ecs::Collector> CompleteLevelTransitionListenerSystem::GetTrigger(
    ecs::Context& context) {
    return ecs::AddedOf(context, StateMatcher::CompleteLevel());
}

void CompleteLevelTransitionListenerSystem::Execute(std::vector<StateEntity*>&) {
    // The level request is a new entity for each execution, while the menu request is a flag on an
    // existing one. With no application-state entity the next level is therefore still requested,
    // but the main menu is not.
    _levelContext.CreateEntity()->eventLoadNextGameLevel(true);
    RequestMainMenu(_stateContext);
}

}  // namespace Core::ApplicationStates
