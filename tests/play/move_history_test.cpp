#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level_play_fixture.h"

namespace {

// Everything of the board that a move changes and an undo must put back.
struct Board {
    std::vector<int> joints;            // by shape
    std::vector<bool> shapesCompleted;  // by shape
    std::vector<bool> finishesCompleted;
    std::vector<bool> taken;  // by joint
    int completeCount = 0;

    bool operator==(const Board&) const = default;
};

void PrintTo(const Board& b, std::ostream* os) {
    *os << "joints";
    for (int j : b.joints) {
        *os << " " << j;
    }
    *os << "; completed";
    for (bool c : b.shapesCompleted) {
        *os << " " << c;
    }
    *os << "; finishes";
    for (bool c : b.finishesCompleted) {
        *os << " " << c;
    }
    *os << "; taken";
    for (bool t : b.taken) {
        *os << " " << t;
    }
    *os << "; count " << b.completeCount;
}

struct LevelCase {
    const char* name;
    const char* path;
};
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.name;
}

class MoveHistory : public LevelPlayFixture {
protected:
    Board Seen() {
        Board b;
        for (const GameEntity* shape : shapes) {
            b.joints.push_back(JointOf(shape));
            b.shapesCompleted.push_back(shape->isCompleted());
        }
        for (const Finish* finish : schema->finishObjs) {
            b.finishesCompleted.push_back(finish->GameEntity()->isCompleted());
        }
        for (const RailJoint* joint : reading.joints) {
            b.taken.push_back(joint->entity()->isTaken());
        }
        b.completeCount = WinConditionSystem::completeCount;
        return b;
    }
    // The shape of a solver move (the solver names shapes in the order of `shapes`).
    GameEntity* ShapeOf(const Core::GameLevels::LevelMove& move) {
        return shapes[static_cast<std::size_t>(move.shape)];
    }
};

class EveryMoveUndone : public MoveHistory, public ::testing::WithParamInterface<LevelCase> {};

// The fewest-moves solution played up to its last move, then taken back one undo at a time:
// after each undo the board is exactly the one before that move, the completion counter
// included, and the move count falls by one.
TEST_P(EveryMoveUndone, EachUndoRestoresTheBoardBeforeThatMove) {
    ASSERT_TRUE(Load(GetParam().path));
    const auto solution = SolveHere();
    ASSERT_TRUE(solution.solvable);
    ASSERT_GE(solution.moves.size(), 2u);
    ASSERT_EQ(Play()->fewestMoves, static_cast<int>(solution.moves.size()));
    ASSERT_EQ(Play()->shapeCount, static_cast<int>(shapes.size()));

    std::vector<Board> before;
    int homeSeen = 0;
    for (std::size_t i = 0; i + 1 < solution.moves.size(); ++i) {
        before.push_back(Seen());
        Move(ShapeOf(solution.moves[i]), solution.moves[i].target);
        Frame();
        ASSERT_EQ(JointOf(ShapeOf(solution.moves[i])), solution.moves[i].target) << "move " << i;
        EXPECT_EQ(Play()->movesMade, static_cast<int>(i + 1));
        homeSeen = std::max(homeSeen, Play()->shapesHome);
    }
    EXPECT_GT(homeSeen, 0) << "no shape was home before the last move: the case tests less";
    for (std::size_t i = before.size(); i-- > 0;) {
        Undo();
        Frames(2);  // the completions come back, the outcome systems count them
        EXPECT_EQ(Seen(), before[i]) << "after undoing move " << i;
        EXPECT_EQ(Play()->movesMade, static_cast<int>(i));
    }
    const Board start = Seen();
    Undo();
    Frames(2);
    EXPECT_EQ(Seen(), start) << "an undo with no move left changed the board";
    EXPECT_EQ(Play()->movesMade, 0);

    // The undone level still plays to its win.
    for (const auto& move : solution.moves) {
        Move(ShapeOf(move), move.target);
    }
    Frames(130);
    EXPECT_TRUE(appState->transitionVictory());
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, EveryMoveUndone,
                         ::testing::Values(LevelCase{"WrongSlot", "levels/05_wrong_slot.json"},
                                           LevelCase{"Twins", "levels/10_twins.json"},
                                           LevelCase{"Triangle", "levels/13_triangle.json"},
                                           LevelCase{"Pairs", "levels/18_pairs.json"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoveHistory, ABounceAndAReleaseThatSendsNothingCountNoMove) {
    ASSERT_TRUE(Load("levels/05_wrong_slot.json"));
    const Board start = Seen();
    // Released toward nothing: the shape's own position, straight down.
    GameEntity* shape = shapes[0];
    PressAt(shape->transform()->value->position());
    ReleaseAt(shape->transform()->value->position() + glm::vec3(0.0f, 0.0f, 0.001f));
    Rest();
    EXPECT_EQ(Play()->movesMade, 0);
    // Every rail of every shape that leads onto a joint it cannot stay on comes back home.
    for (GameEntity* s : shapes) {
        const int from = JointOf(s);
        for (int to : reading.graph.joints[static_cast<std::size_t>(from)].connected) {
            const int finish = reading.graph.joints[static_cast<std::size_t>(to)].finishTemplate;
            bool occupied = false;
            for (const GameEntity* other : shapes) {
                occupied = occupied || JointOf(other) == to;
            }
            const bool foreign =
                finish >= 0 && reading.templates[static_cast<std::size_t>(finish)] !=
                                   s->shapeReference()->shapeRef;
            if (occupied || foreign) {
                Move(s, to);
                Frame();
                EXPECT_EQ(JointOf(s), from);
            }
        }
    }
    EXPECT_EQ(Play()->movesMade, 0);
    EXPECT_EQ(Seen(), start);
}

TEST_F(MoveHistory, UndoDoesNothingWhileAShapeTravelsOrTheVictoryIsPending) {
    ASSERT_TRUE(Load("levels/05_wrong_slot.json"));
    const auto solution = SolveHere();
    ASSERT_TRUE(solution.solvable);
    const auto& first = solution.moves.front();
    Move(ShapeOf(first), first.target);
    ASSERT_EQ(Play()->movesMade, 1);

    // On its way: the undo is refused, the move stays.
    const auto& second = solution.moves[1];
    PressAt(ShapeOf(second)->transform()->value->position());
    ReleaseAt(JointPosition(second.target));
    ASSERT_TRUE(ShapeOf(second)->isTargetSet());
    Undo();
    Rest();
    EXPECT_EQ(Play()->movesMade, 2);
    EXPECT_EQ(JointOf(ShapeOf(second)), second.target);

    for (std::size_t i = 2; i < solution.moves.size(); ++i) {
        Move(ShapeOf(solution.moves[i]), solution.moves[i].target);
    }
    ASSERT_TRUE(currentLevel->hasGoToVictoryTime());
    const Board won = Seen();
    Undo();
    Frames(2);
    EXPECT_EQ(Seen(), won);
    EXPECT_EQ(Play()->movesMade, static_cast<int>(solution.moves.size()));
    Frames(130);
    EXPECT_TRUE(appState->transitionVictory());
}

}  // namespace
