/*
 * Assembles the start-up feature from two systems, handing each just the contexts it works on.
 */
#include "src/flow/application_start_systems.h"

#include <memory>

#include "generated/game_context.h"
#include "generated/state_context.h"
#include "generated/ui_context.h"
#include "src/flow/initialize_game_system.h"
#include "src/flow/initialize_ui_element_system.h"

namespace Core::ApplicationStart {

ApplicationStartSystems::ApplicationStartSystems(GameContext& gameContext,
                                                 StateContext& stateContext, UiContext& uiContext)
    : Feature("ApplicationStartSystems") {
    // This system does its work in its constructor, so both of its flags are set before the UI
    // system below is built.
    Add(std::make_unique<InitializeGameSystem>(gameContext, stateContext));
    Add(std::make_unique<InitializeUiElementSystem>(uiContext));
}

}  // namespace Core::ApplicationStart
