/*
 * Tells the behaviour registry which UI types scene data can create and which of their members it
 * can fill. Plain members are bound by member pointer; UIButton's two fields go through custom
 * callbacks, one to read JSON and one to copy the value between buttons. A read callback reports
 * failure by returning text and success by returning an empty string. Buttons also enter the name
 * registry from here, before they wake.
 */
#include "src/ui/register_behaviours.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/behaviour_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_button_registry.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_text.h"
#include "src/gameplay/sprite_stockpile.h"
#include "src/ui/ui_button.h"
#include "src/ui/ui_camera.h"
#include "src/ui/ui_element.h"
#include "src/ui/ui_level_select_screen.h"
#include "src/ui/ui_root_schema.h"
#include "src/ui/ui_screens.h"
#include "src/ui/ui_settings_screen.h"
#include "src/ui/ui_victory_result_view.h"
#include "src/ui/ui_views.h"

namespace {

using Core::UI::UIButton;

// reactOn: 0 or "PointerUp", 1 or "PointerDown".
std::string ReadReactOn(UIButton& button, const nlohmann::json& v, engine::FieldReadContext&) {
    // JSON values of different kinds, such as a string and a number, compare unequal without
    // throwing, so both spellings can be tested without checking the type of v first.
    if (v == 0 || v == "PointerUp") {
        button.reactOn = UIButton::ActionType::PointerUp;
    } else if (v == 1 || v == "PointerDown") {
        button.reactOn = UIButton::ActionType::PointerDown;
    } else {
        // reactOn keeps its earlier value on this path: 2 or "Up" yields the message and changes
        // nothing.
        return "expected \"PointerUp\" (0) or \"PointerDown\" (1), got " +
               engine::detail::Describe(v);
    }
    return {};
}

}  // namespace

// The quoted names are the contract with scene files. Renaming a C++ type or member does not
// affect them, but changing a string here cuts off the scenes that use it.
void RegisterUiBehaviours(engine::BehaviourRegistry& registry) {
    registry.Register<Core::UI::UIRootSchema>("Core.UI.UIRootSchema")
        .Field("uiScreens", &Core::UI::UIRootSchema::uiScreens)
        .Field("uiElements", &Core::UI::UIRootSchema::uiElements);
    registry.Register<UI::UIMainMenuScreen>("UI.UIMainMenuScreen");
    registry.Register<UI::UIGameScreen>("UI.UIGameScreen").Field("uiRef", &UI::UIGameScreen::uiRef);
    registry.Register<UI::UIVictoryScreen>("UI.UIVictoryScreen")
        .Field("textVictory", &UI::UIVictoryScreen::textVictory);
    registry.Register<UI::UIDefeatScreen>("UI.UIDefeatScreen");
    registry.Register<UI::UILevelProgressView>("UI.UILevelProgressView")
        .Field("slider", &UI::UILevelProgressView::slider);
    registry.Register<UI::UIPlayerMoneyView>("UI.UIPlayerMoneyView")
        .Field("moneyTextField", &UI::UIPlayerMoneyView::moneyTextField);
    registry.Register<UI::UIPlayerMoneyRewardView>("UI.UIPlayerMoneyRewardView")
        .Field("levelMoneyRewardTextField",
               &UI::UIPlayerMoneyRewardView::levelMoneyRewardTextField);
    registry.Register<UI::UIXRewardOfferView>("UI.UIXRewardOfferView");
    registry.Register<UI::UIVictoryResultView>("UI.UIVictoryResultView")
        .Field("starsText", &UI::UIVictoryResultView::starsText)
        .Field("movesText", &UI::UIVictoryResultView::movesText);
    registry.Register<UI::UILevelSelectScreen>("UI.UILevelSelectScreen")
        .Field("grid", &UI::UILevelSelectScreen::grid)
        .Field("cellTemplate", &UI::UILevelSelectScreen::cellTemplate);
    // componentName is not offered as a field here: the UILevelButton constructor sets it.
    registry.Register<UI::UILevelButton>("UI.UILevelButton")
        .Field("numberText", &UI::UILevelButton::numberText)
        .Field("starsText", &UI::UILevelButton::starsText);
    registry.Register<UI::UISettingsScreen>("UI.UISettingsScreen")
        .Field("soundLabel", &UI::UISettingsScreen::soundLabel)
        .Field("musicLabel", &UI::UISettingsScreen::musicLabel);
    registry.Register<Core::Common::UICamera>("Core.Common.UICamera");
    registry
        .Register<UIButton>("Core.UI.UIButton")
        // Registered as soon as the name is known, so a button whose object starts hidden is
        // found by name (and said to be hidden) before it ever wakes.
        .Custom(
            "componentName",
            [](UIButton& button, const nlohmann::json& v, engine::FieldReadContext&) {
                // A name that fails to read is not registered, and its error goes back to the
                // caller.
                std::string error = engine::detail::ReadValue(button.componentName, v);
                if (error.empty()) {
                    engine::UiButtonRegistry::Register(button.componentName, &button);
                }
                return error;
            },
            [](const UIButton& from, UIButton& to, const engine::ReferenceRemap&) {
                to.componentName = from.componentName;
                // The copy is a different object, so it needs its own registration with its own
                // pointer. The remap goes unused because a name is plain text, not a reference to
                // a scene object.
                engine::UiButtonRegistry::Register(to.componentName, &to);
            })
        .Custom("reactOn", &ReadReactOn,
                [](const UIButton& from, UIButton& to, const engine::ReferenceRemap&) {
                    to.reactOn = from.reactOn;
                });
}
