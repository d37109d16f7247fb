/*
 * Checks how a button press becomes a request that the game serves. A UIButton creates an Input
 * entity with the component that its componentName names; the next frame changes the screen or
 * loads a level in answer and destroys the entity at its end. A tap goes through the pointer route
 * and is heard during a frame, while a direct Press makes the request at once. The tests also
 * cover pressing by name through UiButtonRegistry, which refuses hidden and covered buttons, and
 * the mapping between component names and indices.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/behaviour_registry.h"
#include "engine/scene/engine_behaviours.h"
#include "engine/scene/scene_loader.h"
#include "generated/input_components_lookup.h"
#include "src/ui/register_behaviours.h"
#include "ui_game_fixture.h"

namespace {

using Strings = std::vector<std::string>;
using uitest::UiGame;

class UiButtons : public ::testing::Test {
protected:
    // A transition is only served by a frame, so a second one is needed before the main menu and
    // its start button are open to the tests.
    UiButtons() {
        ui.Frame();
        ui.appState().transitionMainMenu(true);
        ui.Frame();
    }
    uitest::LogLines log;
    UiGame ui;
};

TEST_F(UiButtons, AStartTapRequestsTheGameWhichOpensInTheNextFrame) {
    ui.Tap(*ui.start);
    ui.Frame();  // the route hears the tap first: the request exists when the pipeline runs
    EXPECT_EQ(ui.Shown(), Strings{"Game screen"});
    EXPECT_EQ(ui.Requests(InputComponentsLookup::ButtonStartGame), 0) << "destroyed at the end";
    EXPECT_FALSE(ui.appState().transitionGame()) << "removed at the end";
}

TEST_F(UiButtons, ARequestRaisedBetweenFramesIsServedInTheNextOne) {
    ui.start->Press();
    // The request already exists before a frame has run, unlike after a tap.
    EXPECT_EQ(ui.Requests(InputComponentsLookup::ButtonStartGame), 1);
    ui.Frame();
    EXPECT_EQ(ui.Shown(), Strings{"Game screen"});
    EXPECT_EQ(ui.Requests(InputComponentsLookup::ButtonStartGame), 0);
}

TEST_F(UiButtons, TwoRestartTapsInOneFrameMakeOneLoadAndOneRestart) {
    // The restart button belongs to the game screen, so that screen is opened first.
    ui.appState().transitionGame(true);
    ui.Frame();
    ui.restart->Press();
    ui.restart->Press();
    // Both presses do make a request; it is the frame serving them that merges the two into one
    // load.
    EXPECT_EQ(ui.Requests(InputComponentsLookup::ButtonRestartGame), 2);
    ui.Frame();
    EXPECT_EQ(ui.LevelLoads(), 1);
    EXPECT_EQ(ui.Shown(), Strings{"Main menu"});
}

TEST_F(UiButtons, CompleteAndMenuRequestTheirTransitions) {
    ui.appState().transitionVictory(true);
    ui.Frame();
    ui.Tap(*ui.complete);
    ui.Frame();
    EXPECT_EQ(ui.LevelLoads(), 1) << "the next level is asked for once";
    EXPECT_EQ(ui.Shown(), Strings{"Main menu"});
    ui.appState().transitionGame(true);
    ui.Frame();
    ui.Tap(*ui.menu);
    ui.Frame();
    EXPECT_EQ(ui.Shown(), Strings{"Main menu"});
    // The count runs over the whole test, so an unchanged 1 shows that the menu button added no
    // load to that of the complete button.
    EXPECT_EQ(ui.LevelLoads(), 1) << "the menu button loads nothing";
}

TEST_F(UiButtons, AButtonOnAHiddenScreenCannotBeTappedOrPressedByName) {
    ui.Tap(*ui.complete);
    ui.Frame();
    EXPECT_EQ(ui.Requests(InputComponentsLookup::ButtonCompleteGame), 0);
    EXPECT_EQ(ui.LevelLoads(), 0);
    // Pressing by name does not pass through the pointer route, so it needs its own refusal,
    // reported as a result and without a request.
    const auto outcome = engine::UiButtonRegistry::Press(ui.scene, "ButtonCompleteGame");
    EXPECT_EQ(outcome.result, engine::UiButtonRegistry::Result::Hidden);
    EXPECT_EQ(ui.Requests(InputComponentsLookup::ButtonCompleteGame), 0);
}

TEST_F(UiButtons, ACoveredButtonHearsNoTap) {
    // Added as the last child of the main menu, the popup lies over the start button, and its
    // Image gives it a surface that catches the pointer.
    engine::SceneObject& popup = ui.scene.CreateObject("Popup", &ui.mainMenu->transform());
    auto& rt = popup.AddBehaviour<engine::RectTransform>();
    rt.anchoredPosition = {0, -200};
    rt.sizeDelta = {900, 600};
    popup.AddBehaviour<engine::Image>();
    ui.Tap(*ui.start);
    ui.Frame();
    EXPECT_EQ(ui.Shown(), Strings{"Main menu"});
    const auto outcome = engine::UiButtonRegistry::Press(ui.scene, "ButtonStartGame");
    EXPECT_EQ(outcome.result, engine::UiButtonRegistry::Result::Covered);
    // The explanation names the object in the way, so a script that presses by name can tell what
    // blocked it.
    EXPECT_NE(outcome.why.find("\"Popup\""), std::string::npos) << outcome.why;
}

struct ReactCase {
    const char* name;
    Core::UI::UIButton::ActionType reactOn;
    // Which of the two notifications the test sends, down before up.
    bool down, up;
    int requests;
};

void PrintTo(const ReactCase& c, std::ostream* os) {
    *os << c.name;
}

class UiButtonReactOn : public UiButtons, public ::testing::WithParamInterface<ReactCase> {};

// The handlers are called directly, so the request can be counted without running a frame.
TEST_P(UiButtonReactOn, PressesOnlyOnItsNotification) {
    const ReactCase& c = GetParam();
    ui.start->reactOn = c.reactOn;
    const engine::PointerEventData data{};
    if (c.down) {
        ui.start->OnPointerDown(data);
    }
    if (c.up) {
        ui.start->OnPointerUp(data);
    }
    EXPECT_EQ(ui.Requests(InputComponentsLookup::ButtonStartGame), c.requests);
}

using A = Core::UI::UIButton::ActionType;
// The last case sends both notifications, as a real tap does, and expects 1 request rather than 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiButtonReactOn,
    ::testing::Values(ReactCase{"UpIgnoresDown", A::PointerUp, true, false, 0},
                      ReactCase{"UpHearsUp", A::PointerUp, false, true, 1},
                      ReactCase{"DownHearsDown", A::PointerDown, true, false, 1},
                      ReactCase{"DownIgnoresUp", A::PointerDown, false, true, 0},
                      ReactCase{"UpOfATapPressesOnce", A::PointerUp, true, true, 1}),
    [](const ::testing::TestParamInfo<ReactCase>& info) { return std::string(info.param.name); });

struct NameCase {
    const char* name;
    const char* componentName;
    const char* error;  // the error line, "" for a request made
    // What Index() reads for the name; 0 means that it names no Input component.
    int index;
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

class UiButtonNames : public UiButtons, public ::testing::WithParamInterface<NameCase> {};

TEST_P(UiButtonNames, AnUnusableNameIsReportedAndMakesNoRequest) {
    const NameCase& c = GetParam();
    ui.start->componentName = c.componentName;
    EXPECT_EQ(ui.start->Index(), c.index);
    // Counts the entities of the whole Input context, so a request carrying a wrong component
    // would be noticed too.
    const std::size_t before = Contexts::sharedInstance().input.entities().size();
    ui.start->Press();
    const std::size_t after = Contexts::sharedInstance().input.entities().size();
    if (std::string(c.error).empty()) {
        EXPECT_EQ(after, before + 1);
        EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    } else {
        EXPECT_EQ(after, before);
        EXPECT_TRUE(log.Has(c.error, engine::LogType::Error)) << c.error;
        EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    }
}

// A misspelt name and the name of a component from another context are refused alike. A component
// that holds a value is accepted, and the request is made although the button supplies no value.
// The indices 7 and 17 are literals and must be changed here if those components get other
// positions.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiButtonNames,
    ::testing::Values(
        NameCase{"Empty", "", "Отсутсвует компонент для кнопки", 0},
        NameCase{"NamesNoInputComponent", "ButtonStartGam",
                 "UIButton on \"Start\": componentName \"ButtonStartGam\" names no Input component",
                 0},
        NameCase{"NamesAComponentOfAnotherContext", "PlayerMoney",
                 "componentName \"PlayerMoney\" names no Input component", 0},
        NameCase{"OpenMainMenu", "ButtonOpenMainMenu", "", 7},
        NameCase{"AValueComponentGetsItsDefaults", "TouchUpPosition", "", 17}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

// Valid indices start at 1, with 0 for no component. Zero, a negative number and a number past the
// last component all clear the name, so a bad index does not leave the previous name in place.
TEST_F(UiButtons, SettingTheIndexNamesTheComponentOrClearsIt) {
    const struct {
        int set;
        const char* name;
    } cases[] = {{10, "ButtonStartGame"},
                 {1, "ButtonCompleteGame"},
                 {0, ""},
                 {-4, ""},
                 {InputComponentsLookup::TotalComponents + 1, ""}};
    for (const auto& c : cases) {
        ui.start->Index(c.set);
        EXPECT_EQ(ui.start->componentName, c.name) << c.set;
    }
    // The index is set on the start button, which is on the open main menu, so pressing by the new
    // name succeeds only if the registry has followed the change.
    ui.start->Index(7);
    EXPECT_EQ(engine::UiButtonRegistry::Press(ui.scene, "ButtonOpenMainMenu").result,
              engine::UiButtonRegistry::Result::Pressed)
        << "registered under its new name";
}

}  // namespace

namespace {

// The screen is inactive in the scene data and no frame is run, so the button has never been
// shown. Finding it by name shows that registration does not wait for a button to become active;
// Hidden is the answer for a button that is known but cannot be pressed.
TEST(UiButtonFromSceneFile, ABrandNewHiddenButtonIsFoundByNameAndSaidToBeHidden) {
    engine::Scene scene;
    engine::BehaviourRegistry registry;
    // The loader looks up behaviours by their type text, so both sets must be registered before
    // the load: the engine's for RectTransform and Canvas, the game's for Core.UI.UIButton.
    engine::RegisterEngineBehaviours(registry);
    RegisterUiBehaviours(registry);
    const auto data = nlohmann::json::parse(R"({"objects": [{"name": "UI", "behaviours": [
        {"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "Screen", "active": false, "behaviours": [{"type": "RectTransform"}], "children": [
          {"name": "Start", "behaviours": [{"type": "RectTransform"},
            {"type": "Core.UI.UIButton", "componentName": "ButtonStartGame"}]}]}]}]})");
    ASSERT_TRUE(engine::SceneLoader::LoadData(scene, data, "ui.json", registry));
    const auto outcome = engine::UiButtonRegistry::Press(scene, "ButtonStartGame");
    EXPECT_EQ(outcome.result, engine::UiButtonRegistry::Result::Hidden) << outcome.why;
    // The registry is static and outlives this scene, so a destroyed button has to leave it, or a
    // later press by name could reach an object that is gone.
    scene.Clear();
    EXPECT_FALSE(engine::UiButtonRegistry::IsRegistered("ButtonStartGame"));
}

}  // namespace
