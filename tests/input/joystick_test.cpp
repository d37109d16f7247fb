/*
 * Checks the joystick module from raw touches to the entity's values and the rectangles on screen,
 * then its arithmetic helpers on their own. The fixture lets a test change settings first, then
 * Build copies them into an entity, StartGame makes the joystick active, and Frame feeds one touch
 * and runs the pipeline once. Offsets are given in pixels and expected positions in canvas units,
 * with 200 pixels to a radius of 100 units. The parameterised suites walk along the limits of
 * angle snapping and of background dragging. The engine's input feed and current scene are static,
 * so the fixture resets them before and after a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include <glm/vec2.hpp>

#include "engine/scene/camera.h"
#include "joystick_fixture.h"
#include "src/input/joystick_tools.h"
#include "src/ui/ui_camera.h"

using Core::Input::AxisOptions;
using Core::Input::JoystickTools;
using engine::TouchPhase;

namespace {

// An absolute tolerance, there to absorb float rounding from scaling, square roots and the sine
// and cosine of the snap cases.
constexpr float kEps = 1e-4f;

// A macro rather than a function, so a failure is reported at the line of the test that used it.
// The expression is evaluated once, into v_, and the loop wrapper makes the whole a single
// statement that needs its semicolon.
#define EXPECT_VEC2_NEAR(actual, ex, ey)          \
    do {                                          \
        const glm::vec2 v_ = (actual);            \
        EXPECT_NEAR(v_.x, (ex), kEps) << #actual; \
        EXPECT_NEAR(v_.y, (ey), kEps) << #actual; \
    } while (false)

// The joystick module in a pipeline of its own, on a test canvas at scale factor 2, driven by
// the engine's touch state.
class JoystickTest : public ::testing::Test {
protected:
    // Only the scene is made here. The pipeline waits for Build, so that a test can still change
    // the joystick's settings.
    JoystickTest() {
        engine::InputFeed::Reset();
        engine::Scene::SetCurrent(&scene);
        ui = std::make_unique<joystick_test::JoystickScene>(scene);
    }
    ~JoystickTest() override {
        // The pipeline goes first, then the scene objects, while the contexts they worked on are
        // still alive: members are destroyed only after this body ends.
        systems.reset();
        scene.Clear();
        engine::Scene::SetCurrent(nullptr);
        engine::InputFeed::Reset();
    }

    // Builds the pipeline after the settings are made, as the game builds it after the scene.
    void Build() {
        systems = std::make_unique<ecs::Systems>();
        joystick_test::AddJoystickPipeline(*systems, contexts);
        systems->Initialize();
    }

    // Needs Build to have run, since Step follows the systems pointer. The extra frame without a
    // touch lets the activation system react to the game state before the first finger arrives.
    void StartGame() {
        contexts.state.isStaticAppState(true);
        contexts.state.appStateEntity()->transitionGame(true);
        Frame();
    }

    // BeginFrame has to come before SetTouch, so that the touch belongs to the new frame and is
    // not aged by it. Finger 0 is used throughout.
    void Frame(TouchPhase phase, glm::vec2 at) {
        engine::InputFeed::BeginFrame();
        engine::InputFeed::SetTouch(0, phase, at);
        Step();
    }
    void Frame() {
        engine::InputFeed::BeginFrame();
        Step();
    }
    // One pass of the pipeline for the frame already prepared in the input feed. Cleanup follows
    // Execute, so the frame's systems have run before anything is cleaned up.
    void Step() {
        systems->Execute();
        systems->Cleanup();
    }

    // Touch down at the centre of the screen, where the background is then put.
    glm::vec2 TouchDownAtCentre() {
        // Half of the fixture's 720 x 1280 screen. It is returned so that tests can express later
        // finger positions as offsets from the press.
        const glm::vec2 centre(360.0f, 640.0f);
        Frame(TouchPhase::Began, centre);
        return centre;
    }

    // Dereferences without a check. Tests that expect no joystick entity ask the context directly
    // instead.
    GameEntity& stick() { return *contexts.game.joystickEntity(); }

    engine::Scene scene;
    Contexts contexts;
    std::unique_ptr<joystick_test::JoystickScene> ui;
    std::unique_ptr<ecs::Systems> systems;
};

// No frame is run here, so these are the values that initialisation alone leaves behind. The
// handle position (1, 1) is the starting value, which a later test uses to tell that a touch was
// ignored.
TEST_F(JoystickTest, SetUpCopiesTheSettingsAndHidesBothParts) {
    ui->joystick->handleRange = 0.8f;
    ui->joystick->isDynamic = true;
    Build();
    GameEntity& e = stick();
    EXPECT_TRUE(e.isJoystickDynamicType());
    EXPECT_FALSE(e.isJoystickFloatingType());
    EXPECT_FALSE(e.isJoystickActive());
    EXPECT_FLOAT_EQ(e.joystickHandleRange()->value, 0.8f);
    EXPECT_EQ(e.joystickCanvas()->value, ui->canvas);
    EXPECT_EQ(e.joystickBaseRect()->value, ui->base);
    EXPECT_VEC2_NEAR(e.joystickHandleAnchoredPosition()->value, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(e.joystickHorizontalAxis()->value, 0.5f);
    EXPECT_FALSE(e.joystickBackgroundSetActive()->value);
    EXPECT_TRUE(e.hasTransform()) << "the behaviour is linked";
    // With pivot and anchor in the middle, an anchored position of (0, 0) puts the handle at the
    // centre of the background.
    EXPECT_EQ(ui->handle->pivot, glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(ui->handle->anchorMax, glm::vec2(0.5f, 0.5f));
}

TEST_F(JoystickTest, TheCameraIsTheScenesUiCamera) {
    // The camera has to be in the scene before Build, because the entity receives it during
    // initialisation. The expected value is the Camera that shares an object with the UICamera
    // marker.
    engine::SceneObject& cameraObject = scene.CreateObject("UI Camera");
    auto& camera = cameraObject.AddBehaviour<engine::Camera>();
    cameraObject.AddBehaviour<Core::Common::UICamera>();
    Build();
    EXPECT_EQ(stick().joystickCamera()->value, &camera);
}

TEST_F(JoystickTest, ATouchShowsTheBackgroundUnderTheFinger) {
    Build();
    StartGame();
    const glm::vec2 centre = TouchDownAtCentre();
    EXPECT_TRUE(stick().joystickBackgroundSetActive()->value);
    EXPECT_TRUE(ui->background->sceneObject().activeSelf());
    EXPECT_TRUE(ui->handle->sceneObject().activeSelf());
    // World positions are compared with the touch in pixels as they stand, while anchored
    // positions are in canvas units and relative to the parent.
    EXPECT_VEC2_NEAR(ui->background->worldPosition(), centre.x, centre.y);
    EXPECT_VEC2_NEAR(ui->handle->anchoredPosition, 0.0f, 0.0f);
}

TEST_F(JoystickTest, ScaleFactorTwoClampsAFingerBeyondTheRadius) {
    ui->joystick->handleRange = 0.8f;
    Build();
    StartGame();
    const glm::vec2 centre = TouchDownAtCentre();
    Frame(TouchPhase::Moved, centre + glm::vec2(300.0f, 0.0f));  // 1.5 radii at scale 2
    EXPECT_VEC2_NEAR(stick().joystickInput()->value, 1.0f, 0.0f);
    // The entity's value and the rectangle are checked apart: the first is what the systems
    // computed, the second is what reached the scene. The clamped input 1 times radius 100 times
    // range 0.8 gives 80 units.
    EXPECT_VEC2_NEAR(stick().joystickHandleAnchoredPosition()->value, 100.0f * 0.8f, 0.0f);
    EXPECT_VEC2_NEAR(ui->handle->anchoredPosition, 80.0f, 0.0f);
}

TEST_F(JoystickTest, AFingerInsideTheDeadZoneGivesNoInput) {
    ui->joystick->deadZone = 0.2f;
    Build();
    StartGame();
    const glm::vec2 centre = TouchDownAtCentre();
    // 30 pixels over a radius of 200 is 0.15, below the dead zone of 0.2, so the handle stays
    // centred as well.
    Frame(TouchPhase::Moved, centre + glm::vec2(30.0f, 0.0f));  // magnitude 0.15
    EXPECT_VEC2_NEAR(stick().joystickInput()->value, 0.0f, 0.0f);
    EXPECT_VEC2_NEAR(stick().joystickHandleAnchoredPosition()->value, 0.0f, 0.0f);
    // Beyond the dead zone the input is the plain ratio, 100 / 200 = 0.5. It is not rescaled to
    // start from zero at the edge of the zone.
    Frame(TouchPhase::Moved, centre + glm::vec2(100.0f, 0.0f));  // magnitude 0.5
    EXPECT_VEC2_NEAR(stick().joystickInput()->value, 0.5f, 0.0f);
}

TEST_F(JoystickTest, DynamicKindDragsTheBackgroundByHalfARadius) {
    ui->joystick->isDynamic = true;
    ui->joystick->moveThreshold = 1.0f;
    Build();
    StartGame();
    const glm::vec2 centre = TouchDownAtCentre();
    // Both positions are taken after the press, because the press itself moves the background
    // under the finger.
    const glm::vec2 before = ui->background->anchoredPosition;
    const glm::vec2 published = stick().joystickBackgroundAnchoredPosition()->value;
    Frame(TouchPhase::Moved, centre + glm::vec2(0.0f, 300.0f));  // magnitude 1.5
    // The pull beyond the threshold is 1.5 - 1.0 = 0.5 of a radius, or 50 canvas units. The drag
    // moves the rectangle itself, and the position held by the entity stays as the press left it.
    EXPECT_VEC2_NEAR(ui->background->anchoredPosition - before, 0.0f, 50.0f);
    EXPECT_VEC2_NEAR(stick().joystickBackgroundAnchoredPosition()->value, published.x, published.y);
    EXPECT_VEC2_NEAR(stick().joystickInput()->value, 0.0f, 1.0f);
}

// The same pull as in the dynamic test, with isDynamic left at its default, so the kind of
// joystick is what makes the difference.
TEST_F(JoystickTest, FloatingKindNeverMovesTheBackground) {
    Build();
    StartGame();
    const glm::vec2 centre = TouchDownAtCentre();
    const glm::vec2 before = ui->background->anchoredPosition;
    Frame(TouchPhase::Moved, centre + glm::vec2(0.0f, 300.0f));
    EXPECT_VEC2_NEAR(ui->background->anchoredPosition, before.x, before.y);
}

TEST_F(JoystickTest, HorizontalAxisWithSnappingGivesPlusOne) {
    ui->joystick->axisOptions = AxisOptions::Horizontal;
    ui->joystick->snapX = true;
    ui->joystick->snapY = true;
    ui->joystick->deadZone = 0.1f;
    Build();
    StartGame();
    const glm::vec2 centre = TouchDownAtCentre();
    Frame(TouchPhase::Moved, centre + glm::vec2(60.0f, 90.0f));  // (0.3, 0.45) before the axis
    // The horizontal option drops y, leaving (0.3, 0). Snapping does not touch this input: it acts
    // on the axis values below.
    EXPECT_VEC2_NEAR(stick().joystickInput()->value, 0.3f, 0.0f);
    EXPECT_FLOAT_EQ(stick().joystickHorizontalAxis()->value, 1.0f);
    EXPECT_FLOAT_EQ(stick().joystickVerticalAxis()->value, 0.0f);
    // The direction follows the snapped axes, giving a full 1 where the input holds 0.3.
    EXPECT_VEC2_NEAR(stick().joystickDirection()->value, 1.0f, 0.0f);
}

// One finger angle and the axis values it should snap to. The angle starts at up, so the test
// takes x from the sine and y from the cosine: 90 degrees points right.
struct SnapCase {
    const char* name;
    float degreesFromUp;  // clockwise: positive x to the right
    float h;
    float v;
};

// GoogleTest finds this overload by argument and prints the case name in failures in place of the
// raw bytes of the struct.
void PrintTo(const SnapCase& c, std::ostream* os) {
    *os << c.name;
}

class JoystickSnapTest : public JoystickTest, public ::testing::WithParamInterface<SnapCase> {};

// An axis snaps to 0 when the finger lies close to the other axis and to 1 or -1 otherwise. At
// 22.4 degrees from up the horizontal axis is still 0, and at 22.6 it is 1 while the vertical
// stays 1.
TEST_P(JoystickSnapTest, BothAxesSnapByTheAngle) {
    ui->joystick->snapX = true;
    ui->joystick->snapY = true;
    Build();
    StartGame();
    const glm::vec2 centre = TouchDownAtCentre();
    const float a = GetParam().degreesFromUp * 3.14159265f / 180.0f;
    // 100 pixels is half a radius, so the finger is inside the clamp and the angle alone separates
    // the cases. At 45 degrees the offset is about (70.7, 70.7), and both axes become 1.
    Frame(TouchPhase::Moved, centre + 100.0f * glm::vec2(std::sin(a), std::cos(a)));
    EXPECT_FLOAT_EQ(stick().joystickHorizontalAxis()->value, GetParam().h);
    EXPECT_FLOAT_EQ(stick().joystickVerticalAxis()->value, GetParam().v);
}

// The limits lie 22.5 degrees either side of each axis: cases a tenth of a degree either side.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoystickSnapTest,
    ::testing::Values(SnapCase{"FortyFiveUpRight", 45.0f, 1.0f, 1.0f},
                      SnapCase{"TenFromUp", 10.0f, 0.0f, 1.0f},
                      SnapCase{"NearlyRight", 85.0f, 1.0f, 0.0f},
                      SnapCase{"DownLeft", 225.0f, -1.0f, -1.0f},
                      SnapCase{"JustInsideTheUpLimit", 22.4f, 0.0f, 1.0f},
                      SnapCase{"JustPastTheUpLimit", 22.6f, 1.0f, 1.0f},
                      SnapCase{"JustShortOfTheRightLimit", 67.4f, 1.0f, 1.0f},
                      SnapCase{"JustInsideTheRightLimit", 67.6f, 1.0f, 0.0f},
                      SnapCase{"JustInsideTheRightLimitBelow", 112.4f, 1.0f, 0.0f},
                      SnapCase{"JustPastTheRightLimitBelow", 112.6f, 1.0f, -1.0f},
                      SnapCase{"JustShortOfTheDownLimit", 157.4f, 1.0f, -1.0f},
                      SnapCase{"JustInsideTheDownLimit", 157.6f, 0.0f, -1.0f},
                      SnapCase{"JustInsideTheLeftLimit", 292.4f, -1.0f, 0.0f},
                      SnapCase{"JustPastTheLeftLimitAbove", 292.6f, -1.0f, 1.0f},
                      SnapCase{"JustInsideTheUpLimitLeft", 337.6f, 0.0f, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// One pull on a dynamic joystick. The finger offset is in pixels and the expected shift in canvas
// units, so the two differ by the scale factor as well as by the threshold.
struct DragCase {
    const char* name;
    float threshold;
    glm::vec2 finger;  // from where the touch began, pixels (a radius is 200 at scale 2)
    glm::vec2 moved;   // of the background, in its own units
};

void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

class JoystickDragTest : public JoystickTest, public ::testing::WithParamInterface<DragCase> {};

// The dynamic kind drags its background by what the finger pulls beyond the threshold, along the
// finger's direction; at or inside the threshold it stays.
TEST_P(JoystickDragTest, TheBackgroundFollowsOnlyBeyondTheThreshold) {
    const DragCase& c = GetParam();
    ui->joystick->isDynamic = true;
    ui->joystick->moveThreshold = c.threshold;
    Build();
    StartGame();
    const glm::vec2 centre = TouchDownAtCentre();
    // Taken after the press, so that the difference below holds the drag alone and not the jump to
    // the finger.
    const glm::vec2 before = ui->background->anchoredPosition;
    Frame(TouchPhase::Moved, centre + c.finger);
    EXPECT_VEC2_NEAR(ui->background->anchoredPosition - before, c.moved.x, c.moved.y);
}

// The shift is (length / 200 - threshold) x 100 units along the finger's direction. For -240 that
// is (1.2 - 1) x 100 = 20 to the left. The diagonal has length 300, so its 50 units split into
// 35.3553 on each axis. At 200 with threshold 1 nothing is left over, while threshold 0.5 gives
// 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoystickDragTest,
    ::testing::Values(DragCase{"PastTheThresholdToTheRight", 1.0f, {300, 0}, {50, 0}},
                      DragCase{"PastTheThresholdToTheLeft", 1.0f, {-240, 0}, {-20, 0}},
                      DragCase{"PastTheThresholdDownward", 1.0f, {0, -300}, {0, -50}},
                      DragCase{"Diagonally", 1.0f, {212.13203f, 212.13203f}, {35.3553f, 35.3553f}},
                      DragCase{"JustInsideTheThreshold", 1.0f, {198, 0}, {0, 0}},
                      DragCase{"AtTheThreshold", 1.0f, {200, 0}, {0, 0}},
                      DragCase{"JustPastTheThreshold", 1.0f, {202, 0}, {1, 0}},
                      DragCase{"ALowerThreshold", 0.5f, {200, 0}, {50, 0}},
                      DragCase{"ALowerThresholdNotReached", 0.5f, {0, 90}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JoystickTest, InactiveJoystickIgnoresTouchesButATouchEndingStillHidesIt) {
    // StartGame is left out on purpose for this case: the entity exists, but nothing has made it
    // active.
    Build();
    // Setup hid the background, so it is shown by hand. Without this the check after the touch
    // ends would pass even if nothing had hidden it.
    ui->background->sceneObject().SetActive(true);
    const glm::vec2 centre = TouchDownAtCentre();
    Frame(TouchPhase::Moved, centre + glm::vec2(300.0f, 0.0f));
    EXPECT_FALSE(stick().joystickBackgroundSetActive()->value) << "not shown while inactive";
    // Still the starting value from initialisation, which shows that neither the press nor the
    // move wrote a handle position.
    EXPECT_VEC2_NEAR(stick().joystickHandleAnchoredPosition()->value, 1.0f, 1.0f);
    // The end of a touch is handled even while inactive, and it resets the handle from (1, 1) to
    // (0, 0).
    Frame(TouchPhase::Ended, centre + glm::vec2(300.0f, 0.0f));
    EXPECT_FALSE(ui->background->sceneObject().activeSelf());
    EXPECT_FALSE(ui->handle->sceneObject().activeSelf());
    EXPECT_VEC2_NEAR(stick().joystickInput()->value, 0.0f, 0.0f);
    EXPECT_VEC2_NEAR(stick().joystickHandleAnchoredPosition()->value, 0.0f, 0.0f);
}

TEST_F(JoystickTest, ATouchEndingHidesTheJoystickAndZeroesTheInput) {
    Build();
    StartGame();
    const glm::vec2 centre = TouchDownAtCentre();
    // Gives an input of 0.5 before the finger is lifted, so the zeros below are a real change.
    Frame(TouchPhase::Moved, centre + glm::vec2(100.0f, 0.0f));
    Frame(TouchPhase::Ended, centre + glm::vec2(100.0f, 0.0f));
    EXPECT_FALSE(ui->background->sceneObject().activeSelf());
    EXPECT_VEC2_NEAR(stick().joystickInput()->value, 0.0f, 0.0f);
    EXPECT_VEC2_NEAR(stick().joystickDirection()->value, 0.0f, 0.0f);
}

TEST_F(JoystickTest, WithoutAnActiveJoystickThereIsNoJoystickEntity) {
    // The object is switched off before Build, because initialisation decides whether an entity is
    // made. The touch then runs the systems with no joystick entity to work on.
    ui->joystick->sceneObject().SetActive(false);
    Build();
    Frame(TouchPhase::Began, {100.0f, 100.0f});
    EXPECT_EQ(contexts.game.joystickEntity(), nullptr);
}

TEST_F(JoystickTest, AJoystickWithoutItsPartsIsLeftOutWithAWarning) {
    // With one part missing no entity is made, and starting the game, pressing and moving must all
    // get by without one.
    ui->joystick->handle = nullptr;
    Build();
    StartGame();
    Frame(TouchPhase::Began, {100.0f, 100.0f});
    Frame(TouchPhase::Moved, {200.0f, 100.0f});
    EXPECT_EQ(contexts.game.joystickEntity(), nullptr);
}

TEST_F(JoystickTest, AJoystickDestroyedBeforeItsEntityLeavesNoListenerBehind) {
    Build();
    StartGame();
    // Once the pending destruction has run, ui->joystick points at a destroyed behaviour and must
    // not be used. The entity lives in the contexts and remains, so stick() is still valid.
    scene.Destroy(ui->joystick->sceneObject());
    scene.DestroyPending();
    EXPECT_FALSE(stick().hasJoystickHandleSetActiveListener());
    const glm::vec2 centre = TouchDownAtCentre();  // would call the destroyed behaviour
    Frame(TouchPhase::Ended, centre);
    // Read from the entity, since the behaviour that passed such values on to the scene is gone.
    EXPECT_FALSE(stick().joystickBackgroundSetActive()->value);
}

// ---- tools -----------------------------------------------------------------------------------

TEST(JoystickTools, FormatInputKeepsTheChosenAxes) {
    glm::vec2 both(0.3f, 0.4f);
    glm::vec2 horizontal(0.3f, 0.4f);
    glm::vec2 vertical(0.3f, 0.4f);
    JoystickTools::FormatInput(AxisOptions::Both, both);
    JoystickTools::FormatInput(AxisOptions::Horizontal, horizontal);
    JoystickTools::FormatInput(AxisOptions::Vertical, vertical);
    EXPECT_EQ(both, glm::vec2(0.3f, 0.4f));
    EXPECT_EQ(horizontal, glm::vec2(0.3f, 0.0f));
    EXPECT_EQ(vertical, glm::vec2(0.0f, 0.4f));
}

// The arguments are the magnitude, the unit direction, the dead zone and the vector to adjust in
// place. A magnitude equal to the dead zone counts as inside it. Above 1 the vector is replaced by
// the direction, so (0, 2) becomes (0, 1), and in between it is left alone.
TEST(JoystickTools, HandleInputZeroesTheDeadZoneAndNormalisesBeyondOne) {
    glm::vec2 inside(0.1f, 0.0f);
    JoystickTools::HandleInput(0.1f, {1.0f, 0.0f}, 0.1f, inside);  // at the edge: zero
    EXPECT_EQ(inside, glm::vec2(0.0f, 0.0f));
    glm::vec2 between(0.5f, 0.0f);
    JoystickTools::HandleInput(0.5f, {1.0f, 0.0f}, 0.1f, between);
    EXPECT_EQ(between, glm::vec2(0.5f, 0.0f));
    glm::vec2 beyond(0.0f, 2.0f);
    JoystickTools::HandleInput(2.0f, {0.0f, 1.0f}, 0.1f, beyond);
    EXPECT_EQ(beyond, glm::vec2(0.0f, 1.0f));
}

TEST(JoystickTools, SnapFloatUsesTheSignOnOneAxisAndTheAngleOnBoth) {
    // Zero stays zero even with both axes on, so a centred stick does not snap to a side.
    EXPECT_EQ(
        JoystickTools::SnapFloat(0.0f, {0.0f, 0.0f}, AxisOptions::Both, AxisOptions::Horizontal),
        0.0f);
    // With one axis in use the sign decides. The vector lies under one degree from up, so the
    // angle rule for both axes would have given 0 here.
    EXPECT_EQ(JoystickTools::SnapFloat(0.01f, {0.01f, 0.9f}, AxisOptions::Horizontal,
                                       AxisOptions::Horizontal),
              1.0f);
    // With both axes the angle decides: this vector points straight left, so the horizontal axis
    // snaps to -1.
    EXPECT_EQ(
        JoystickTools::SnapFloat(-0.3f, {-0.3f, 0.0f}, AxisOptions::Both, AxisOptions::Horizontal),
        -1.0f);
    EXPECT_EQ(
        JoystickTools::SnapFloat(0.2f, {0.0f, 0.2f}, AxisOptions::Both, AxisOptions::Vertical),
        1.0f);
    EXPECT_EQ(JoystickTools::SnapFloat(0.7f, {0.7f, 0.7f}, AxisOptions::Both, AxisOptions::Both),
              0.7f)
        << "any other axis keeps the value";
}

}  // namespace
