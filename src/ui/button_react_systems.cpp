/*
 * Carries button requests from the Input context over to the application state. Each system
 * collects newly flagged Input entities and answers by setting a transition flag on the one entity
 * AppState looks up; the requests themselves are neither read nor changed here. Main menu and
 * start repeat the set for each request, while restart and complete act once per execution however
 * many arrived. Restart also creates an entity in the Level context.
 */
#include "src/ui/button_react_systems.h"

#include "ecs/added_trigger.h"
#include "generated/input_context.h"
#include "generated/input_matcher.h"
#include "generated/level_context.h"
#include "generated/state_context.h"

namespace Core::Input {
namespace {

// The application-state entity exists from the pipeline's construction on; a missing one (a
// test's bare contexts) means there is no one to tell.
StateEntity* AppState(StateContext& context) {
    // Looked up on each call instead of kept, so no system here stores a pointer that could
    // outlive the entity. Callers must check for null.
    return context.appStateEntity();
}

}  // namespace

// The base collects from the Input context; the State context is kept only as the place to write.
ButtonOpenMainMenuReactSystem::ButtonOpenMainMenuReactSystem(InputContext& inputContext,
                                                             StateContext& stateContext)
    : ecs::ReactiveSystem<InputEntity>(inputContext), _stateContext(stateContext) {}

std::unique_ptr<ecs::Collector> ButtonOpenMainMenuReactSystem::GetTrigger(ecs::Context& context) {
    return ecs::AddedOf(context, InputMatcher::ButtonOpenMainMenu());
}

void ButtonOpenMainMenuReactSystem::Execute(std::vector<InputEntity*>& entities) {
    for (std::size_t i = 0; i < entities.size(); ++i) {
        if (StateEntity* appState = AppState(_stateContext)) {
            appState->transitionMainMenu(true);
        }
    }
}

ButtonStartGameReactSystem::ButtonStartGameReactSystem(InputContext& inputContext,
                                                       StateContext& stateContext)
    : ecs::ReactiveSystem<InputEntity>(inputContext), _stateContext(stateContext) {}

std::unique_ptr<ecs::Collector> ButtonStartGameReactSystem::GetTrigger(ecs::Context& context) {
    return ecs::AddedOf(context, InputMatcher::ButtonStartGame());
}

void ButtonStartGameReactSystem::Execute(std::vector<InputEntity*>& entities) {
    // Only the number of requests matters, not their contents: two in one execution set the same
    // flag twice.
    for (std::size_t i = 0; i < entities.size(); ++i) {
        if (StateEntity* appState = AppState(_stateContext)) {
            appState->transitionGame(true);
        }
    }
}

ButtonRestartGameReactSystem::ButtonRestartGameReactSystem(InputContext& inputContext,
                                                           StateContext& stateContext,
                                                           LevelContext& levelContext)
    : ecs::ReactiveSystem<InputEntity>(inputContext),
      _stateContext(stateContext),
      _levelContext(levelContext) {}

std::unique_ptr<ecs::Collector> ButtonRestartGameReactSystem::GetTrigger(ecs::Context& context) {
    return ecs::AddedOf(context, InputMatcher::ButtonRestartGame());
}

// No loop here, because each pass would create an entity: three requests in one execution still
// give one load request.
void ButtonRestartGameReactSystem::Execute(std::vector<InputEntity*>&) {
    _levelContext.CreateEntity()->eventLoadNextGameLevel(true);
    // The load request above stands even when there is no application state to tell.
    if (StateEntity* appState = AppState(_stateContext)) {
        appState->transitionRestart(true);
    }
}

ButtonCompleteGameReactSystem::ButtonCompleteGameReactSystem(InputContext& inputContext,
                                                             StateContext& stateContext)
    : ecs::ReactiveSystem<InputEntity>(inputContext), _stateContext(stateContext) {}

std::unique_ptr<ecs::Collector> ButtonCompleteGameReactSystem::GetTrigger(ecs::Context& context) {
    return ecs::AddedOf(context, InputMatcher::ButtonCompleteGame());
}

void ButtonCompleteGameReactSystem::Execute(std::vector<InputEntity*>&) {
    if (StateEntity* appState = AppState(_stateContext)) {
        appState->transitionCompleteLevel(true);
    }
}

}  // namespace Core::Input
