/*
 * Pins how a pointer release becomes a move, from the bare angle between a neighbour and the
 * release point up to whole frames of pressing, selecting, targeting and travelling. The first
 * tests call ReleaseAngle directly. The others build a small rail graph in the fixture, in the
 * order joints, Connect, shape, Spawn and Build, and only then ask for the shape's entity. They
 * judge the outcome by the target, the selection, the taken joints and the number of go sounds.
 * The last group adds a canvas and sends the pointer through the UI before the level's own frame.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_pointer.h"
#include "play_fixture.h"
#include "src/gameplay/release_angle.h"
#include "src/gameplay/shape_target_system.h"

namespace {

using Gameplay::ReleaseAngle;

// The joint lies along x and the release halfway between x and z. The result must be exactly 45,
// not merely close: a value rounded to just below it would turn the boundary case further down
// into a move.
TEST(ReleaseAngleTest, RightAngledFortyFiveIsExactlyFortyFive) {
    const auto angle = ReleaseAngle({0, 0, 0}, {4, 0, 0}, {3, 0, 3});
    ASSERT_TRUE(angle.has_value());
    EXPECT_EQ(*angle, 45.0f);
}

// Both joints lie on one ray from the shape, at (2.25, 0, -1) and (4.5, 0, 2.75). The coordinates
// are all multiples of a quarter, which floats hold exactly, so the inputs carry no rounding of
// their own. Distance must not leak into the angle even in the last bit, because the tie between
// neighbours in one direction depends on equal values.
TEST(ReleaseAngleTest, MultiplesOfOneDirectionGiveTheSameAngle) {
    const glm::vec3 shape{1.5f, 0, -2.25f};
    const glm::vec3 release{7, 0, 3};
    const glm::vec3 step{0.75f, 0, 1.25f};
    const auto near = ReleaseAngle(shape, shape + step, release);
    const auto far = ReleaseAngle(shape, shape + 4.0f * step, release);
    ASSERT_TRUE(near && far);
    EXPECT_EQ(*near, *far);
}

// A point on the shape gives a vector of length zero, which has no angle to anything. The result
// is then empty, so a caller has to check it before reading a number.
TEST(ReleaseAngleTest, NoDirectionWhenAPointLiesOnTheShape) {
    EXPECT_FALSE(ReleaseAngle({1, 0, 1}, {1, 0, 1}, {5, 0, 0}).has_value()) << "joint on the shape";
    EXPECT_FALSE(ReleaseAngle({1, 0, 1}, {5, 0, 0}, {1, 0, 1}).has_value())
        << "release on the shape";
}

// One shape on A at the origin with one neighbour B at (4, 0, 0), released at 3 units in the
// direction `degrees` away from B's.
struct AngleCase {
    const char* name;
    float degrees;
    // Whether the shape should leave A. It also settles the expected target, sound count and taken
    // state, since these change together.
    bool moves;
};
void PrintTo(const AngleCase& c, std::ostream* os) {
    *os << c.name;
}

class TargetAngleTest : public PlayFixture, public ::testing::WithParamInterface<AngleCase> {};

// When no neighbour qualifies, Target answers A, the joint the shape stands on, and that joint
// stays taken.
TEST_P(TargetAngleTest, NeighbourIsChosenOnlyWithinFortyFiveDegrees) {
    RailJoint& a = AddJoint("A", {0, 0, 0});
    RailJoint& b = AddJoint("B", {4, 0, 0});
    Connect(a, b);
    Shape& s = AddPlayableShape("S", nullptr);
    Spawn(a, s);
    Build();
    GameEntity* shape = ShapeEntity(s);

    // The release is 3 units away in every case, so only the direction differs. At 44 degrees it
    // lies near (2.16, 0, 2.08) and B is chosen; at 46 degrees it lies near (2.08, 0, 2.16) and
    // the shape stays.
    const float r = glm::radians(GetParam().degrees);
    Swipe(shape, {3 * std::cos(r), 0, 3 * std::sin(r)});

    EXPECT_EQ(shape->isTargetSet(), GetParam().moves);
    EXPECT_EQ(Target(shape), GetParam().moves ? &b : &a);
    EXPECT_EQ(GoSounds(), GetParam().moves ? 1 : 0);
    EXPECT_EQ(a.entity()->isTaken(), !GetParam().moves)
        << "the joint is freed when the move is chosen";
}

// 44 and 46 bracket the limit. Exactly 45 has a test of its own, because the sine and cosine used
// here could round to either side of it.
INSTANTIATE_TEST_SUITE_P(
    Angles, TargetAngleTest,
    ::testing::Values(AngleCase{"Straight", 0, true}, AngleCase{"Thirty", 30, true},
                      AngleCase{"JustInside", 44, true}, AngleCase{"JustOutside", 46, false},
                      AngleCase{"Across", 90, false}, AngleCase{"Behind", 180, false}),
    [](const auto& info) { return std::string(info.param.name); });

class TargetTest : public PlayFixture {};

TEST_F(TargetTest, ReleaseAtExactlyFortyFiveDegreesMovesNothing) {
    RailJoint& a = AddJoint("A", {0, 0, 0});
    RailJoint& b = AddJoint("B", {4, 0, 0});
    Connect(a, b);
    Shape& s = AddPlayableShape("S", nullptr);
    Spawn(a, s);
    Build();
    GameEntity* shape = ShapeEntity(s);
    // Calling the system directly hands it the release as a world point, with no trip through
    // screen coordinates that could shift an angle which has to be exact.
    ShapeTargetSystem targeting(contexts);

    targeting.Target(*shape, {3, 0, 3});
    EXPECT_FALSE(shape->isTargetSet());
    EXPECT_EQ(GoSounds(), 0);
    targeting.ClearLists();
    // Lowering z from 3 to 2.99 gives about 44.9 degrees, enough to be chosen. Together the two
    // calls show that the limit itself is excluded.
    targeting.Target(*shape, {3, 0, 2.99f});
    EXPECT_TRUE(shape->isTargetSet()) << "just inside the boundary";
}

// The release is about 9.5 degrees off both Near and Far, so neither beats the other. Both records
// are applied in turn, each with its sound, and Far, connected last, overwrites Near as the
// target.
TEST_F(TargetTest, NeighboursInExactlyOneDirectionTieAndTheLaterOneWins) {
    RailJoint& a = AddJoint("A", {0, 0, 0});
    RailJoint& near = AddJoint("Near", {2, 0, 0});
    RailJoint& far = AddJoint("Far", {4, 0, 0});
    Connect(a, near);
    Connect(a, far);
    Shape& s = AddPlayableShape("S", nullptr);
    Spawn(a, s);
    Build();
    GameEntity* shape = ShapeEntity(s);

    Swipe(shape, {3, 0, 0.5f});

    EXPECT_EQ(Target(shape), &far);
    EXPECT_EQ(GoSounds(), 2) << "one sound per applied record";
    // The second record must not take Near, the target set a moment before, for the joint being
    // left.
    EXPECT_EQ(shape->previousRailJoint()->previousRailJoint, &a);
}

// Connect gives A a rail to B and nothing in return. The swipe points straight at A, so direction
// cannot be what keeps the shape on B.
TEST_F(TargetTest, ARailListedOneWayIsTravelledOneWayOnly) {
    RailJoint& a = AddJoint("A", {0, 0, 0});
    RailJoint& b = AddJoint("B", {4, 0, 0});
    Connect(a, b);  // B lists nothing
    Shape& s = AddPlayableShape("S", nullptr);
    Spawn(b, s);
    Build();
    GameEntity* shape = ShapeEntity(s);

    Swipe(shape, {0, 0, 0});
    EXPECT_FALSE(shape->isTargetSet()) << "B has no rail back to A";
    EXPECT_EQ(At(shape), &b);
}

// Swipe only sets the shape going; Settle lets the journey end before the joints are read. The
// position is compared exactly, because the next release is measured from wherever the shape
// stands.
TEST_F(TargetTest, ARailFromAToBCarriesTheShapeToB) {
    RailJoint& a = AddJoint("A", {0, 0, 0});
    RailJoint& b = AddJoint("B", {4, 0, 0});
    Connect(a, b);
    Shape& s = AddPlayableShape("S", nullptr);
    Spawn(a, s);
    Build();
    GameEntity* shape = ShapeEntity(s);

    Swipe(shape, {4, 0, 0});
    Settle();

    EXPECT_EQ(At(shape), &b);
    EXPECT_TRUE(b.entity()->isTaken());
    EXPECT_FALSE(a.entity()->isTaken());
    EXPECT_EQ(shape->transform()->value->position(), b.transform().position());
}

// Same Spot has no direction from the shape, so it yields no angle and cannot compete with B. The
// single sound shows that no record was applied for it.
TEST_F(TargetTest, ANeighbourOnTheShapeItselfIsNeverChosen) {
    RailJoint& a = AddJoint("A", {0, 0, 0});
    RailJoint& same = AddJoint("Same Spot", {0, 0, 0});
    RailJoint& b = AddJoint("B", {4, 0, 0});
    Connect(a, same);
    Connect(a, b);
    Shape& s = AddPlayableShape("S", nullptr);
    Spawn(a, s);
    Build();
    GameEntity* shape = ShapeEntity(s);

    Swipe(shape, {3, 0, 0});
    EXPECT_EQ(Target(shape), &b);
    EXPECT_EQ(GoSounds(), 1);
}

// With no candidate left the release must change nothing: no target, no sound, and A still taken.
TEST_F(TargetTest, AShapeWhoseOnlyNeighbourIsOnItStaysAndIsSilent) {
    RailJoint& a = AddJoint("A", {0, 0, 0});
    RailJoint& same = AddJoint("Same Spot", {0, 0, 0});
    Connect(a, same);
    Shape& s = AddPlayableShape("S", nullptr);
    Spawn(a, s);
    Build();
    GameEntity* shape = ShapeEntity(s);

    Swipe(shape, {3, 0, 0});
    EXPECT_FALSE(shape->isTargetSet());
    EXPECT_EQ(GoSounds(), 0);
    EXPECT_TRUE(a.entity()->isTaken());
}

// The first release is 90 degrees away from B, so it leaves the shape selected and in place. The
// last one points straight at B and would be a valid move, so only the lost selection can stop it.
TEST_F(TargetTest, PressOnTheFloorClearsTheSelectionAndTheReleaseMovesNothing) {
    RailJoint& a = AddJoint("A", {0, 0, 0});
    RailJoint& b = AddJoint("B", {4, 0, 0});
    Connect(a, b);
    Shape& s = AddPlayableShape("S", nullptr);
    Spawn(a, s);
    Build();
    GameEntity* shape = ShapeEntity(s);

    Press({0, 0, 0});
    EXPECT_TRUE(shape->isSelectedShape());
    Release({0, 0, 6});  // far off any rail: selected, unmoved
    EXPECT_TRUE(shape->isSelectedShape());
    Press({-5, 0, -5});
    EXPECT_FALSE(shape->isSelectedShape());
    Release({4, 0, 0});
    EXPECT_FALSE(shape->isTargetSet());
}

TEST_F(TargetTest, PressAndReleaseInOneFrameSelectAndTarget) {
    RailJoint& a = AddJoint("A", {0, 0, 0});
    RailJoint& b = AddJoint("B", {4, 0, 0});
    Connect(a, b);
    Shape& s = AddPlayableShape("S", nullptr);
    Spawn(a, s);
    Build();
    GameEntity* shape = ShapeEntity(s);

    // One frame, one pointer spot: on the shape's collider, a little toward B of its centre, so
    // the press selects it and the release in the same frame points at B.
    engine::InputFeed::MouseMove(ScreenOf({0.3f, 0, 0}));
    // Both edges are fed before the single Step. The press must still count although the button is
    // up again by the time the frame runs, and selection has to come before targeting.
    engine::InputFeed::MouseButton(0, true);
    engine::InputFeed::MouseButton(0, false);
    Step();
    EXPECT_TRUE(shape->isSelectedShape());
    EXPECT_EQ(Target(shape), &b);
}

// Candidates come from A, the joint departed, while angles are measured from where the shape is
// now. With the shape at x = 2, for example, C lies along (-2, 0, 4) and the release along (-3, 0,
// 6), the same direction, while B is about 117 degrees away.
TEST_F(TargetTest, ATravellingShapeIsRetargetedFromTheJointItDeparted) {
    RailJoint& a = AddJoint("A", {0, 0, 0});
    RailJoint& b = AddJoint("B", {4, 0, 0});
    RailJoint& c = AddJoint("C", {0, 0, 4});
    Connect(a, b);
    Connect(a, c);
    Shape& s = AddPlayableShape("S", nullptr);
    Spawn(a, s);
    Build();
    GameEntity* shape = ShapeEntity(s);

    Swipe(shape, {4, 0, 0});
    Steps(5);  // on its way to B
    ASSERT_GT(shape->transform()->value->position().x, 0.5f);
    Release({-1, 0, 6});  // no new press: the selection stands; C seen from where it is now
    EXPECT_EQ(Target(shape), &c);
    EXPECT_EQ(shape->previousRailJoint()->previousRailJoint, &a);
    Settle();
    EXPECT_EQ(At(shape), &c);
    // A was freed on departure, and B, though targeted, was never reached. Neither may stay taken
    // by a shape that now rests on C.
    EXPECT_FALSE(a.entity()->isTaken());
    EXPECT_FALSE(b.entity()->isTaken());
}

TEST_F(TargetTest, NothingHappensBeforeTheGameStartsAndReleasesWaitDuringAVictory) {
    RailJoint& a = AddJoint("A", {0, 0, 0});
    RailJoint& b = AddJoint("B", {4, 0, 0});
    Connect(a, b);
    Shape& s = AddPlayableShape("S", nullptr);
    Spawn(a, s);
    Build();
    GameEntity* shape = ShapeEntity(s);

    // Before the start even the press is ignored, so the second half begins with the shape
    // unselected. During a pending victory only the release is dropped.
    game->isGameStarted(false);
    Swipe(shape, {4, 0, 0});
    EXPECT_FALSE(shape->isSelectedShape());
    EXPECT_FALSE(shape->isTargetSet());

    game->isGameStarted(true);
    WinConditionSystem::finished = true;
    Swipe(shape, {4, 0, 0});
    EXPECT_TRUE(shape->isSelectedShape()) << "presses still select";
    EXPECT_FALSE(shape->isTargetSet()) << "releases are ignored while a victory is pending";
}

// A one-rail level, A to B, and a canvas whose panel, when shown, covers the whole screen.
class PointerOwnerTest : public PlayFixture {
protected:
    // The panel starts inactive, so a test can first show that the uncovered level hears the
    // pointer and then cover it.
    PointerOwnerTest() {
        a = &AddJoint("A", {0, 0, 0});
        b = &AddJoint("B", {4, 0, 0});
        Connect(*a, *b);
        Shape& s = AddPlayableShape("S", nullptr);
        Spawn(*a, s);
        Build();
        shape = ShapeEntity(s);

        engine::SceneObject& root = scene.CreateObject("Canvas");
        root.AddBehaviour<engine::RectTransform>();
        root.AddBehaviour<engine::Canvas>().scaleMode =
            engine::Canvas::ScaleMode::ConstantPixelSize;
        engine::SceneObject& panel = scene.CreateObject("Panel", &root.transform());
        auto& rect = panel.AddBehaviour<engine::RectTransform>();
        // Anchors at opposite corners with a zero sizeDelta make the panel exactly as large as its
        // parent, whatever the screen size.
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {1.0f, 1.0f};
        rect.sizeDelta = {0.0f, 0.0f};
        panel.AddBehaviour<engine::Image>();
        panel.SetActive(false);
        this->panel = &panel;
    }

    // A frame as the player loop runs it: the UI hears the pointer first.
    void PointerFrame(glm::vec2 at, bool down) {
        engine::InputFeed::MouseMove(at);
        engine::InputFeed::MouseButton(0, down);
        // Route has to run before Step, which is where the level reads the pointer. Afterwards it
        // would be too late to withhold a press.
        engine::UiPointer::Route(scene);
        Step();
    }

    // Set once by the constructor and not owned here; the fixture and its scene keep what these
    // point to.
    RailJoint* a = nullptr;
    RailJoint* b = nullptr;
    GameEntity* shape = nullptr;
    engine::SceneObject* panel = nullptr;
};

TEST_F(PointerOwnerTest, APressOnAnyActiveUiElementNeverReachesTheLevel) {
    const glm::vec2 onShape = ScreenOf({0, 0, 0});
    PointerFrame(onShape, true);
    PointerFrame(ScreenOf({4, 0, 0}), false);
    ASSERT_TRUE(shape->isTargetSet()) << "uncovered, the shape is the level's";
    Settle();

    // The panel now covers the shape: neither the press on it nor its release is the level's.
    panel->SetActive(true);
    // The first swipe left the shape selected and standing on B. Without this reset the next check
    // would read the old selection, and the press has to aim at the shape's new joint.
    shape->isSelectedShape(false);
    PointerFrame(ScreenOf(At(shape)->transform().position()), true);
    EXPECT_FALSE(shape->isSelectedShape());
    shape->isSelectedShape(true);  // even a shape still selected from before
    PointerFrame(ScreenOf({0, 0, 0}), false);
    EXPECT_FALSE(shape->isTargetSet()) << "the release of a press on the UI";
}

// The same swipe moves the shape in the test above, so only the flag can hold it back here. Once
// the flag is lifted, the next press selects again.
TEST_F(PointerOwnerTest, WhileTheUiKeepsThePointerNoPressSelectsAShape) {
    engine::UiPointer::KeepPointerFromScene(true);  // a menu screen is open
    PointerFrame(ScreenOf({0, 0, 0}), true);
    PointerFrame(ScreenOf({4, 0, 0}), false);
    EXPECT_FALSE(shape->isSelectedShape());
    EXPECT_FALSE(shape->isTargetSet());
    engine::UiPointer::KeepPointerFromScene(false);
    PointerFrame(ScreenOf({0, 0, 0}), true);
    EXPECT_TRUE(shape->isSelectedShape());
}

// The touch is cancelled over B, where an ordinary release would start a move, so only the phase
// can prevent one.
TEST_F(PointerOwnerTest, ACancelledTouchEndsTheGestureWithoutAMove) {
    engine::InputFeed::SetTouch(0, engine::TouchPhase::Began, ScreenOf({0, 0, 0}));
    Step();
    ASSERT_TRUE(shape->isSelectedShape());
    engine::InputFeed::SetTouch(0, engine::TouchPhase::Moved, ScreenOf({4, 0, 0}));
    Step();
    engine::InputFeed::SetTouch(0, engine::TouchPhase::Canceled, ScreenOf({4, 0, 0}));
    Step();
    // One more frame, so that a release reported late would still be caught.
    Step();
    EXPECT_FALSE(shape->isTargetSet()) << "the system took the finger: no release";
    EXPECT_EQ(GoSounds(), 0);

    // A lifted finger does send it.
    engine::InputFeed::SetTouch(1, engine::TouchPhase::Began, ScreenOf({0, 0, 0}));
    // A new finger id keeps the cancelled touch out of this gesture, which differs from the first
    // in ending with Ended.
    Step();
    engine::InputFeed::SetTouch(1, engine::TouchPhase::Ended, ScreenOf({4, 0, 0}));
    Step();
    EXPECT_TRUE(shape->isTargetSet());
}

}  // namespace
