/*
 * Checks which UI element a pointer press reaches, whether the scene may use that press too, and
 * how a button is pressed by its registered name. The first tests call the raycast, Down and Up
 * directly; the frame tests feed input through InputFeed and let PlayerLoop::RunFrame route it;
 * the last ones go through UiButtonRegistry. Buttons write into the journal shared through
 * UiScene, so one comparison shows who heard what and in which order. Input is global, so the
 * fixtures that feed it reset it before and after each test.
 */
#include "engine/ui/ui_pointer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/headless/headless_backend.h"
#include "engine/input/input.h"
#include "engine/runtime/player_loop.h"
#include "tests/common/log_capture.h"
#include "ui_fixture.h"

namespace {

using Journal = std::vector<std::string>;

// One layout, one point, and what should happen there. The object hit and the object that hears
// can differ, as with a label on a button, so both are given.
struct RouteCase {
    const char* name;
    friend void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }
    std::function<void(UiScene&)> build;
    glm::vec2 point;
    Journal heard;          // after a press and a release at `point`
    const char* topObject;  // what the raycast hits there, "" for nothing
};

class PointerRoute : public ::testing::TestWithParam<RouteCase> {
protected:
    engine::Scene scene;
    UiScene ui{scene};
};

TEST_P(PointerRoute, PressAndReleaseReachTheTopmostHandler) {
    const RouteCase& c = GetParam();
    c.build(ui);
    // The raycast reports the topmost element even if it handles no pointer, whereas Down and Up
    // look for a handler. A panel can therefore be hit while the journal stays empty.
    const engine::UiPointer::Hit hit = engine::UiPointer::Raycast(scene, c.point);
    EXPECT_EQ(hit.object != nullptr ? hit.object->name() : std::string(), c.topObject);
    engine::UiPointer::Down(scene, c.point);
    engine::UiPointer::Up(scene, c.point);
    EXPECT_EQ(ui.journal, c.heard);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PointerRoute,
    ::testing::Values(
        RouteCase{"LaterSiblingIsOnTop",
                  [](UiScene& u) {
                      u.Button("A", 100, 100, 200, 100);
                      // A spans x 100 to 300 and y 100 to 200, B x 150 to 350 and y 120 to 220.
                      // The point (200, 150) lies in both, and B wins as the later sibling.
                      u.Button("B", 150, 120, 200, 100);
                  },
                  {200, 150},
                  {"B down", "B up"},
                  "B"},
        RouteCase{"OutsideTheTopmostTheLowerOneHears",
                  [](UiScene& u) {
                      u.Button("A", 100, 100, 200, 100);
                      // The same two rectangles, but (110, 110) is left of B's edge at 150 and
                      // below its edge at 120, so only A contains it.
                      u.Button("B", 150, 120, 200, 100);
                  },
                  {110, 110},
                  {"A down", "A up"},
                  "A"},
        RouteCase{"APanelOverTheButtonTakesThePress",
                  [](UiScene& u) {
                      u.Button("A", 100, 100, 200, 100);
                      // The panel handles nothing, yet as a raycast target it stops the press
                      // instead of letting it fall to the button below.
                      u.Panel("Panel", 0, 0, 720, 400);
                  },
                  {200, 150},
                  {},
                  "Panel"},
        RouteCase{"AnImageThatIsNoRaycastTargetLetsThePressThrough",
                  [](UiScene& u) {
                      u.Button("A", 100, 100, 200, 100);
                      u.Panel("Glass", 0, 0, 720, 400).raycastTarget = false;
                  },
                  {200, 150},
                  {"A down", "A up"},
                  "A"},
        RouteCase{"AHiddenButtonIsPassedOver",
                  [](UiScene& u) {
                      u.Button("A", 100, 100, 200, 100);
                      u.Button("B", 100, 100, 200, 100).sceneObject().SetActive(false);
                  },
                  {200, 150},
                  {"A down", "A up"},
                  "A"},
        RouteCase{"AButtonOnAHiddenScreenIsPassedOver",
                  [](UiScene& u) {
                      engine::RectTransform& screen = u.Rect("Screen", 0, 0, 720, 1280);
                      // The button itself stays active; it is its parent that gets hidden, and
                      // that must be enough to take it out of the route.
                      u.Button("B", 100, 100, 200, 100, &screen.transform());
                      screen.sceneObject().SetActive(false);
                  },
                  {200, 150},
                  {},
                  ""},
        RouteCase{"TheLabelOnAButtonPassesThePressToTheButton",
                  [](UiScene& u) {
                      JournalButton& b = u.Button("A", 100, 100, 200, 100);
                      // Placed relative to the button, the label covers 110 to 160 on both axes,
                      // so (120, 120) hits it. It has no handler, and the press goes up to its
                      // parent.
                      u.Panel("Label", 10, 10, 50, 50, &b.transform());
                  },
                  {120, 120},
                  {"A down", "A up"},
                  "Label"},
        RouteCase{"ADisabledButtonHearsNothing",
                  [](UiScene& u) { u.Button("A", 100, 100, 200, 100).enabled(false); },
                  {200, 150},
                  {},
                  ""},
        RouteCase{"ACanvasOfHigherSortingOrderIsOnTopWhateverTheSceneOrder",
                  [](UiScene& u) {
                      // The second canvas comes later in the scene and keeps its default order, so
                      // by scene order alone Back would be on top.
                      u.canvas->sortingOrder = 5;
                      u.Button("Front", 100, 100, 200, 100);
                      engine::SceneObject& back = u.scene.CreateObject("Back canvas");
                      back.AddBehaviour<engine::RectTransform>();
                      auto& c = back.AddBehaviour<engine::Canvas>();
                      c.scaleMode = engine::Canvas::ScaleMode::ConstantPixelSize;
                      u.Button("Back", 100, 100, 200, 100, &back.transform());
                  },
                  {200, 150},
                  {"Front down", "Front up"},
                  "Front"},
        RouteCase{"RectanglesAreHalfOpenSoNeighboursNeverShareAPoint",
                  [](UiScene& u) {
                      u.Button("Left", 0, 0, 100, 100);
                      // The point's x of 100 is the far edge of Left and the near edge of Right. A
                      // rectangle holds its lower edge but not its upper one, so the point belongs
                      // to Right.
                      u.Button("Right", 100, 0, 100, 100);
                  },
                  {100, 50},
                  {"Right down", "Right up"},
                  "Right"}),
    [](const ::testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

// The feed is reset on both sides, so a button still held at the end of one test does not carry
// over into the next.
class PointerFrame : public ::testing::Test {
protected:
    PointerFrame() { engine::InputFeed::Reset(); }
    ~PointerFrame() override { engine::InputFeed::Reset(); }
    engine::Scene scene;
    UiScene ui{scene};
};

// Records whether the button had already heard the press when game code first ran in the frame.
class FirstUpdate final : public engine::Behaviour {
public:
    const Journal* journal = nullptr;
    // 99 means that Update has not run yet. Only the first Update replaces it, and if none runs,
    // the check for 2 fails.
    std::size_t seenAtUpdate = 99;

protected:
    void Update() override {
        if (seenAtUpdate == 99) {
            seenAtUpdate = journal->size();
        }
    }
};

TEST_F(PointerFrame, TheFramesPressIsHeardBeforeUpdate) {
    ui.Button("A", 100, 100, 200, 100);
    auto& probe = scene.CreateObject("probe").AddBehaviour<FirstUpdate>();
    probe.journal = &ui.journal;
    engine::InputFeed::BeginFrame();
    // The pointer is moved before the button changes, so that the press happens at the new point.
    // Going down and up within one frame must still give both events.
    engine::InputFeed::MouseMove({150, 150});
    engine::InputFeed::MouseButton(0, true);
    engine::InputFeed::MouseButton(0, false);
    engine::PlayerLoop::RunFrame(scene);
    EXPECT_EQ(ui.journal, (Journal{"A down", "A up"}));
    // Had the route run after game code, the first Update would have found an empty journal and
    // stored 0.
    EXPECT_EQ(probe.seenAtUpdate, 2u);
}

// A gesture pressed at one point and released at another, a frame apart, through the frame's
// pointer route: who hears it, and whether the scene may take it as its own.
struct GestureCase {
    const char* name;
    friend void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.name; }
    glm::vec2 press;
    glm::vec2 release;
    Journal heard;
    bool sceneHears;
};

class PointerGesture : public ::testing::TestWithParam<GestureCase> {
protected:
    PointerGesture() {
        engine::InputFeed::Reset();
        ui.Button("A", 0, 0, 100, 100);
        ui.Button("B", 300, 0, 100, 100);
        ui.Panel("Bar", 0, 1000, 720, 200);  // a raycast target that hears nothing itself
    }
    ~PointerGesture() override { engine::InputFeed::Reset(); }

    // One frame with button 0 going down or up at `point`; whether the scene could take it.
    bool Frame(glm::vec2 point, bool down) {
        engine::InputFeed::BeginFrame();
        engine::InputFeed::MouseMove(point);
        engine::InputFeed::MouseButton(0, down);
        engine::PlayerLoop::RunFrame(scene);
        return engine::UiPointer::SceneHearsPointer();
    }

    engine::Scene scene;
    UiScene ui{scene};
};

TEST_P(PointerGesture, AReleaseReachesOnlyTheHandlerItsPressReached) {
    const GestureCase& c = GetParam();
    const bool pressHeard = Frame(c.press, true);
    // The release is judged by where its press landed, not by what lies under it now, so the same
    // answer is expected for both frames.
    const bool releaseHeard = Frame(c.release, false);
    EXPECT_EQ(ui.journal, c.heard);
    EXPECT_EQ(pressHeard, c.sceneHears) << "the press";
    EXPECT_EQ(releaseHeard, c.sceneHears) << "the release belongs where its press did";
}

// The point (50, 50) is on A, (350, 50) on B, (50, 1100) on the bar, and (500, 500) on nothing. A
// drag from A to B gives "A down" alone: A is not under the release, and B never heard the press.
// A gesture that starts on nothing stays the scene's even if it ends over a button or the bar, and
// one that starts on the bar is kept from the scene even if it ends on nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointerGesture,
    ::testing::Values(
        GestureCase{
            "PressAndReleaseOnOneButtonPressIt", {50, 50}, {60, 60}, {"A down", "A up"}, false},
        GestureCase{
            "ADragFromOneButtonToAnotherPressesNeither", {50, 50}, {350, 50}, {"A down"}, false},
        GestureCase{"ADragOffAButtonEndsOnTheLevel", {50, 50}, {500, 500}, {"A down"}, false},
        GestureCase{"ADragFromTheLevelOntoAButtonPressesNothing", {500, 500}, {350, 50}, {}, true},
        GestureCase{"ADragFromTheLevelOntoAPanelStaysTheLevels", {500, 500}, {50, 1100}, {}, true},
        GestureCase{
            "APressOnAPanelThatIsNoButtonIsKeptFromTheLevel", {50, 1100}, {500, 500}, {}, false},
        GestureCase{"ADragFromAPanelOntoAButtonPressesNothing", {50, 1100}, {50, 50}, {}, false}),
    [](const ::testing::TestParamInfo<GestureCase>& info) { return std::string(info.param.name); });

TEST_F(PointerFrame, WhileTheUiKeepsThePointerTheLevelHearsNoPressAnywhere) {
    ui.Button("A", 0, 0, 100, 100);
    engine::InputFeed::BeginFrame();
    engine::InputFeed::MouseMove({500, 500});
    engine::InputFeed::MouseButton(0, true);
    engine::PlayerLoop::RunFrame(scene);
    ASSERT_TRUE(engine::UiPointer::SceneHearsPointer()) << "a press on nothing is the level's";
    // The switch takes effect at once, without another frame. It does not erase where the press
    // went, so turning it off gives the scene its press back.
    engine::UiPointer::KeepPointerFromScene(true);
    EXPECT_FALSE(engine::UiPointer::SceneHearsPointer());
    engine::UiPointer::KeepPointerFromScene(false);
    EXPECT_TRUE(engine::UiPointer::SceneHearsPointer());
}

// `build` sets up what the name "Start" refers to, and the rest is the outcome expected from
// pressing it. `why` is searched for inside the reported reason; an empty text is found in any
// string, so those cases check the reason for nothing.
struct NamedPressCase {
    const char* name;
    friend void PrintTo(const NamedPressCase& c, std::ostream* os) { *os << c.name; }
    std::function<void(UiScene&)> build;
    engine::UiButtonRegistry::Result result;
    Journal heard;
    const char* why;  // a part of the reason, "" when pressed
};

class NamedPress : public ::testing::TestWithParam<NamedPressCase> {
protected:
    engine::Scene scene;
    UiScene ui{scene};
};

TEST_P(NamedPress, GoesThroughThePointerRouteAtTheButtonsCentre) {
    const NamedPressCase& c = GetParam();
    c.build(ui);
    // Pressing by name reports failure through its result and reason, and the journal shows
    // whether a handler was really reached. On any result but Pressed it has to stay empty.
    const auto outcome = engine::UiButtonRegistry::Press(scene, "Start");
    EXPECT_EQ(outcome.result, c.result);
    EXPECT_EQ(ui.journal, c.heard);
    EXPECT_NE(outcome.why.find(c.why), std::string::npos) << outcome.why;
}

using R = engine::UiButtonRegistry::Result;
INSTANTIATE_TEST_SUITE_P(
    Cases, NamedPress,
    ::testing::Values(
        NamedPressCase{"Visible",
                       [](UiScene& u) { u.Button("Start", 100, 100, 200, 80); },
                       R::Pressed,
                       {"Start down", "Start up"},
                       ""},
        NamedPressCase{
            "Hidden",
            [](UiScene& u) { u.Button("Start", 100, 100, 200, 80).sceneObject().SetActive(false); },
            R::Hidden,
            {},
            "button \"Start\" on \"Start\" is hidden"},
        NamedPressCase{"CoveredAtItsCentre",
                       [](UiScene& u) {
                           u.Button("Start", 100, 100, 200, 80);
                           // Start spans x 100 to 300 and y 100 to 180, so its centre is (200,
                           // 140). Other begins at x = 150 and covers that point.
                           u.Button("Other", 150, 100, 200, 80);
                       },
                       R::Covered,
                       {},
                       "is covered at its centre (200, 140) by \"Other\""},
        NamedPressCase{"CoveredOnlyAtAnEdgeIsStillPressed",
                       [](UiScene& u) {
                           u.Button("Start", 100, 100, 200, 80);
                           // The panel ends at x = 150, short of the centre at 200. Only the
                           // centre decides, so a partly covered button can still be pressed.
                           u.Panel("Edge", 0, 0, 150, 400);
                       },
                       R::Pressed,
                       {"Start down", "Start up"},
                       ""},
        NamedPressCase{"TheFirstReachableOfSeveralOfOneName",
                       [](UiScene& u) {
                           auto& hidden = u.Rect("Defeat screen", 0, 0, 720, 1280);
                           // Two buttons are registered under one name, and the first sits on a
                           // hidden screen. The search must go on to the second rather than report
                           // the first as hidden.
                           u.Button("Start", 100, 100, 200, 80, &hidden.transform());
                           hidden.sceneObject().SetActive(false);
                           u.Button("Start", 400, 400, 200, 80);
                       },
                       R::Pressed,
                       {"Start down", "Start up"},
                       ""},
        NamedPressCase{"OutsideAnyCanvas",
                       [](UiScene& u) {
                           // Built by hand because UiScene's Button puts its rectangle under the
                           // canvas by default. Such a button is known by name but has no place on
                           // the screen, so the result is Hidden and not Unknown.
                           engine::SceneObject& o = u.scene.CreateObject("Start");
                           o.AddBehaviour<engine::RectTransform>();
                           engine::UiButtonRegistry::Register("Start",
                                                              &o.AddBehaviour<JournalButton>());
                       },
                       R::Hidden,
                       {},
                       "is not on a canvas"},
        NamedPressCase{"Unknown", [](UiScene&) {}, R::Unknown, {}, "no button is named"}),
    [](const ::testing::TestParamInfo<NamedPressCase>& info) {
        return std::string(info.param.name);
    });

TEST(UiButtonRegistry, RefusesABehaviourThatHearsNoPointer) {
    rs_test::LogCapture log;
    engine::Scene scene;
    UiScene ui(scene);
    engine::Image& image = ui.Panel("Start", 0, 0, 10, 10);
    // An Image is a behaviour but no pointer handler. The registry has to refuse it and log the
    // reason, so that a later press does not find a button that cannot react.
    engine::UiButtonRegistry::Register("Start", &image);
    EXPECT_FALSE(engine::UiButtonRegistry::IsRegistered("Start"));
    EXPECT_TRUE(log.Contains("hears no pointer"));
}

TEST(UiButtonRegistry, ADestroyedButtonIsNoLongerPressed) {
    engine::Scene scene;
    UiScene ui(scene);
    JournalButton& b = ui.Button("Start", 0, 0, 100, 100);
    // Destruction is deferred. Until DestroyPending the name is still registered, but the object
    // already counts as hidden. After it the button's OnDestroy has taken the name out, hence
    // Unknown, and the reference `b` must no longer be used.
    scene.Destroy(b.sceneObject());
    EXPECT_EQ(engine::UiButtonRegistry::Press(scene, "Start").result, R::Hidden);
    scene.DestroyPending();
    EXPECT_EQ(engine::UiButtonRegistry::Press(scene, "Start").result, R::Unknown);
    EXPECT_TRUE(ui.journal.empty());
}

}  // namespace
