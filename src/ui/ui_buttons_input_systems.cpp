/*
 * Builds the feature that owns the four button reactions. Each gets the Input context to watch and
 * the State context to write to; only restart also gets the Level context, where it creates its
 * load request.
 */
#include "src/ui/ui_buttons_input_systems.h"

#include <memory>

#include "src/ui/button_react_systems.h"

namespace Core::Input {

UIButtonsInputSystems::UIButtonsInputSystems(InputContext& inputContext, LevelContext& levelContext,
                                             StateContext& stateContext)
    : Feature("UIButtonsInputSystems") {
    Add(std::make_unique<ButtonOpenMainMenuReactSystem>(inputContext, stateContext));
    Add(std::make_unique<ButtonStartGameReactSystem>(inputContext, stateContext));
    Add(std::make_unique<ButtonRestartGameReactSystem>(inputContext, stateContext, levelContext));
    Add(std::make_unique<ButtonCompleteGameReactSystem>(inputContext, stateContext));
}

}  // namespace Core::Input
