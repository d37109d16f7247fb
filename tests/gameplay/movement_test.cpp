/*
 * Plays small levels one frame at a time and checks what a shape does on reaching or leaving a
 * joint: stay, complete at its own finish, or travel back. A test lays out joints and shapes,
 * calls Build, sends a shape with Swipe, which takes two frames, and lets Settle run until nothing
 * travels. It then reads the shape's joint, the taken and completion flags or the static
 * WinConditionSystem::completeCount. SendDirectly replaces the swipe where two shapes must start
 * in the same frame.
 */
#include <gtest/gtest.h>

#include "play_fixture.h"

namespace {

class MovementTest : public PlayFixture {
protected:
    // Sends a shape as targeting would, without the pointer: for moves the pointer cannot make
    // in one frame (two shapes at once).
    void SendDirectly(GameEntity* shape, RailJoint& to) {
        // The joint is read first, while the shape still stands on it; the shape must therefore
        // have been placed by Build.
        RailJoint* from = At(shape);
        shape->ReplacePreviousRailJoint(from);
        from->entity()->isTaken(false);
        shape->ReplaceTargetLocation(&to);
        // The flag goes last, so whatever picks up shapes by it finds the target and the previous
        // joint already set.
        shape->isTargetSet(true);
    }
};

TEST_F(MovementTest, ATakenJointSendsTheShapeBackWhereItCameFrom) {
    RailJoint& a = AddJoint("A", {0, 0, 0});
    RailJoint& b = AddJoint("B", {4, 0, 0});
    Connect(a, b);
    Shape& mover = AddPlayableShape("Mover", nullptr);
    Shape& blocker = AddPlayableShape("Blocker", nullptr);
    Spawn(a, mover);
    Spawn(b, blocker);
    Build();
    GameEntity* shape = ShapeEntity(mover);

    Swipe(shape, {4, 0, 0});
    ASSERT_EQ(Target(shape), &b);
    bool reachedB = false;
    // Settle written out, so that each frame can be watched: the target changing from B to A shows
    // that the shape turned round. The limit of 600 frames is 10 seconds of play.
    for (int i = 0; i < 600 && shape->isTargetSet(); ++i) {
        Step();
        reachedB = reachedB || Target(shape) == &a;
    }
    EXPECT_TRUE(reachedB) << "turned back at B";
    EXPECT_EQ(At(shape), &a);
    // Compared exactly: the shape must end on the joint's position, not merely near it.
    EXPECT_EQ(shape->transform()->value->position(), a.transform().position());
    EXPECT_TRUE(a.entity()->isTaken()) << "taken again on its return";
    EXPECT_TRUE(b.entity()->isTaken()) << "the occupant keeps its joint";
    EXPECT_EQ(FinishBadSounds(), 0);
}

TEST_F(MovementTest, AnotherShapesFinishSendsTheShapeBackWithOneSound) {
    Finish& foreign = AddFinish("Finish Blue", {4, 0, 0});
    RailJoint& a = AddJoint("A", {0, 0, 0});
    RailJoint& f = AddJoint("F", {4, 0, 0}, &foreign);
    Connect(a, f);
    Shape& red = AddPlayableShape("Red", nullptr);
    Shape& blue = AddPlayableShape("Blue", &foreign);
    Spawn(a, red);
    MakeFinish(f, blue);
    // Blue waits on a joint without a rail, out of red's way, so F is empty and red is refused for
    // being the wrong shape, not because the joint is taken.
    RailJoint& park = AddJoint("Park", {0, 0, 6});
    Spawn(park, blue);
    Build();
    GameEntity* shape = ShapeEntity(red);

    Swipe(shape, {4, 0, 0});
    Settle();

    EXPECT_EQ(At(shape), &a);
    EXPECT_FALSE(shape->isCompleted());
    EXPECT_FALSE(foreign.GameEntity()->isCompleted());
    EXPECT_FALSE(f.entity()->isTaken());
    EXPECT_EQ(FinishBadSounds(), 1) << "once, on arrival; the way back is silent";
}

TEST_F(MovementTest, OwnFinishCompletesShapeAndSlotAndLeavingWithdrawsBoth) {
    Finish& own = AddFinish("Finish Red", {4, 0, 0});
    RailJoint& a = AddJoint("A", {0, 0, 0});
    RailJoint& f = AddJoint("F", {4, 0, 0}, &own);
    Connect(a, f);
    Connect(f, a);
    Shape& red = AddPlayableShape("Red", &own);
    Spawn(a, red);
    MakeFinish(f, red);
    RailJoint& park = AddJoint("Park", {0, 0, 6});
    Spawn(park, AddPlayableShape("Other", nullptr));  // keeps the level from being won
    Build();
    GameEntity* shape = ShapeEntity(red);

    Swipe(shape, {4, 0, 0});
    Settle();
    ASSERT_EQ(At(shape), &f);
    EXPECT_TRUE(shape->isCompleted());
    EXPECT_TRUE(own.GameEntity()->isCompleted());
    // One of two shapes is home, so the count stays at 1 and no victory resets it.
    EXPECT_EQ(WinConditionSystem::completeCount, 1);

    Press(shape->transform()->value->position());
    Release({0, 0, 0});  // targeting, and the first step of the move
    EXPECT_FALSE(shape->isCompleted());
    EXPECT_FALSE(own.GameEntity()->isCompleted());
    EXPECT_EQ(WinConditionSystem::completeCount, 0);
    EXPECT_FALSE(currentLevel->hasGoToVictoryTime());
}

TEST_F(MovementTest, TwoShapesCompletingInOneFrameAreTwoCompletionsAndWinTheLevel) {
    Finish& redSlot = AddFinish("Finish Red", {4, 0, 0});
    Finish& blueSlot = AddFinish("Finish Blue", {4, 0, 3});
    RailJoint& a1 = AddJoint("A1", {0, 0, 0});
    RailJoint& a2 = AddJoint("A2", {0, 0, 3});
    RailJoint& f1 = AddJoint("F1", {4, 0, 0}, &redSlot);
    RailJoint& f2 = AddJoint("F2", {4, 0, 3}, &blueSlot);
    Shape& red = AddPlayableShape("Red", &redSlot);
    Shape& blue = AddPlayableShape("Blue", &blueSlot);
    Spawn(a1, red);
    Spawn(a2, blue);
    MakeFinish(f1, red);
    MakeFinish(f2, blue);
    Build();

    // No rails are connected, as SendDirectly sets the targets itself. Both ways are 4 long, so at
    // equal speed the shapes arrive in the same frame.
    SendDirectly(ShapeEntity(red), f1);
    SendDirectly(ShapeEntity(blue), f2);
    Settle();

    EXPECT_TRUE(ShapeEntity(red)->isCompleted());
    EXPECT_TRUE(ShapeEntity(blue)->isCompleted());
    EXPECT_TRUE(currentLevel->hasGoToVictoryTime()) << "two of two shapes completed";
    EXPECT_EQ(WinConditionSystem::completeCount, 0) << "reset when victory is scheduled";
}

TEST_F(MovementTest, TwoShapesLeavingTheirFinishesInOneFrameWithdrawTwo) {
    Finish& redSlot = AddFinish("Finish Red", {4, 0, 0});
    Finish& blueSlot = AddFinish("Finish Blue", {4, 0, 3});
    RailJoint& f1 = AddJoint("F1", {4, 0, 0}, &redSlot);
    RailJoint& f2 = AddJoint("F2", {4, 0, 3}, &blueSlot);
    RailJoint& a1 = AddJoint("A1", {0, 0, 0});
    RailJoint& a2 = AddJoint("A2", {0, 0, 3});
    RailJoint& a3 = AddJoint("A3", {0, 0, 6});
    Shape& red = AddPlayableShape("Red", &redSlot);
    Shape& blue = AddPlayableShape("Blue", &blueSlot);
    Spawn(a1, red);
    Spawn(a2, blue);
    // The third shape never completes, so two completions are two of three and the count remains
    // 2; without it the level would be won and the count reset.
    Spawn(a3, AddPlayableShape("Third", nullptr));
    MakeFinish(f1, red);
    MakeFinish(f2, blue);
    Build();
    SendDirectly(ShapeEntity(red), f1);
    SendDirectly(ShapeEntity(blue), f2);
    Settle();
    ASSERT_EQ(WinConditionSystem::completeCount, 2);

    SendDirectly(ShapeEntity(red), a1);
    SendDirectly(ShapeEntity(blue), a2);
    // One frame must take the count from 2 to 0; a single withdrawal per frame would leave 1.
    Step();
    EXPECT_EQ(WinConditionSystem::completeCount, 0);
}

TEST_F(MovementTest, ARailToAJointTheLevelDoesNotListTurnsTheShapeBack) {
    RailJoint& a = AddJoint("A", {0, 0, 0});
    engine::SceneObject& stray = scene.CreateObject("Stray", &level->transform());
    stray.transform().position({4, 0, 0});
    // Added without AddJoint, so the rail from A leads to a joint absent from railJointParams.
    RailJoint& unlisted = stray.AddBehaviour<RailJoint>();
    Connect(a, unlisted);
    Shape& s = AddPlayableShape("S", nullptr);
    Spawn(a, s);
    Build();
    GameEntity* shape = ShapeEntity(s);

    testing::internal::CaptureStderr();
    Swipe(shape, {4, 0, 0});
    Settle();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(At(shape), &a);
    EXPECT_TRUE(a.entity()->isTaken());
    EXPECT_NE(log.find("does not list"), std::string::npos) << log;
}

TEST_F(MovementTest, StoppedTimeFreezesTravellingShapes) {
    RailJoint& a = AddJoint("A", {0, 0, 0});
    RailJoint& b = AddJoint("B", {4, 0, 0});
    Connect(a, b);
    Shape& s = AddPlayableShape("S", nullptr);
    Spawn(a, s);
    Build();
    GameEntity* shape = ShapeEntity(s);
    Swipe(shape, {4, 0, 0});
    const glm::vec3 before = shape->transform()->value->position();

    engine::Time::timeScale(0.0f);
    Steps(30);
    // Back to normal speed before the second half, so that only the cleared GameStarted flag can
    // hold the shape there.
    engine::Time::timeScale(1.0f);
    EXPECT_EQ(shape->transform()->value->position(), before);
    game->isGameStarted(false);
    Steps(30);
    EXPECT_EQ(shape->transform()->value->position(), before) << "frozen outside play too";
    // Frozen, not cancelled: the shape is still on its way when play resumes.
    EXPECT_TRUE(shape->isTargetSet());
}

}  // namespace
