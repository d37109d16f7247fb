#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level_play_fixture.h"
#include "src/play/play_guide_system.h"

namespace {

struct HintCase {
    const char* name;
    const char* path;
    // Moves played before the hint: first, when asked, a detour (a move that takes the level no
    // closer, as a person might make), then this many moves of a fewest solution from there.
    bool detour;
    int solutionMoves;
};
void PrintTo(const HintCase& c, std::ostream* os) {
    *os << c.name;
}

class Hints : public LevelPlayFixture {
protected:
    void GiveMoney(int coins) {
        player = contexts.game.CreateEntity();
        player->isStaticCurrentPlayerData(true);
        player->AddPlayerMoney(coins);
    }
    GameEntity* Hinted() {
        for (ecs::Entity* e : contexts.game.GetGroup(GameMatcher::HintTarget())) {
            return static_cast<GameEntity*>(e);
        }
        return nullptr;
    }
    void PressHint() {
        Tap([](InputEntity& e) { e.isButtonShowHint(true); });
    }
    int ShapeIndex(const GameEntity* shape) const {
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            if (shapes[i] == shape) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    int JointIndex(const RailJoint* joint) const {
        for (std::size_t j = 0; j < reading.joints.size(); ++j) {
            if (reading.joints[j] == joint) {
                return static_cast<int>(j);
            }
        }
        return -1;
    }
    // The fewest moves from the shapes' joints `joints` (in the order of `shapes`), -1 when
    // none finish.
    int FewestFrom(const std::vector<int>& joints) {
        Core::GameLevels::LevelGraph graph = reading.graph;
        graph.shapes.clear();
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            int kind = 0;
            for (std::size_t t = 0; t < reading.templates.size(); ++t) {
                if (reading.templates[t] == shapes[i]->shapeReference()->shapeRef) {
                    kind = static_cast<int>(t);
                }
            }
            graph.shapes.push_back({kind, joints[i]});
        }
        Core::GameLevels::LevelSolver solver(graph);
        const auto result = solver.Solve();
        return result.solvable ? static_cast<int>(result.moves.size()) : -1;
    }
    std::vector<int> JointsNow() const {
        std::vector<int> joints;
        for (const GameEntity* shape : shapes) {
            joints.push_back(JointOf(shape));
        }
        return joints;
    }
    // The hint's rail leaves a joint free for the shape or bounces it home; a move the solver
    // counts changes the position.
    bool MoveChangesPosition(int shape, int target) const {
        const int finish = reading.graph.joints[static_cast<std::size_t>(target)].finishTemplate;
        for (const GameEntity* other : shapes) {
            if (JointOf(other) == target) {
                return false;
            }
        }
        return finish < 0 ||
               reading.templates[static_cast<std::size_t>(finish)] ==
                   shapes[static_cast<std::size_t>(shape)]->shapeReference()->shapeRef;
    }

    // Plays a move after which the level needs at least as many moves as before, and can
    // still be finished; false when there is none.
    bool MakeADetour() {
        const std::vector<int> here = JointsNow();
        const int fewest = FewestFrom(here);
        for (std::size_t s = 0; s < shapes.size(); ++s) {
            for (int to : reading.graph.joints[static_cast<std::size_t>(here[s])].connected) {
                if (!MoveChangesPosition(static_cast<int>(s), to)) {
                    continue;
                }
                std::vector<int> next = here;
                next[s] = to;
                if (FewestFrom(next) >= fewest) {
                    Move(shapes[s], to);
                    return JointOf(shapes[s]) == to;
                }
            }
        }
        return false;
    }

    GameEntity* player = nullptr;
};

class HintFromAPosition : public Hints, public ::testing::WithParamInterface<HintCase> {};

// Wherever the board stands, the hinted move is a first move of some fewest-moves solution from
// there: it changes the position, and from where it leads the level takes one move less.
TEST_P(HintFromAPosition, IsAFirstMoveOfAFewestSolutionFromThere) {
    const HintCase& c = GetParam();
    ASSERT_TRUE(Load(c.path));
    GiveMoney(250);
    if (c.detour) {
        ASSERT_TRUE(MakeADetour());
    }
    for (int i = 0; i < c.solutionMoves; ++i) {
        const auto solution = SolveHere();
        ASSERT_TRUE(solution.solvable);
        Move(shapes[static_cast<std::size_t>(solution.moves.front().shape)],
             solution.moves.front().target);
    }
    const std::vector<int> here = JointsNow();
    const int fewestHere = FewestFrom(here);
    ASSERT_GT(fewestHere, 0) << "the case must leave moves to make";

    PressHint();
    GameEntity* hinted = Hinted();
    ASSERT_NE(hinted, nullptr) << "no hint shown";
    const int shape = ShapeIndex(hinted);
    const int target = JointIndex(hinted->hintTarget()->target);
    ASSERT_GE(shape, 0);
    ASSERT_GE(target, 0);
    const auto& rails = reading.graph.joints[static_cast<std::size_t>(here[shape])].connected;
    EXPECT_NE(std::find(rails.begin(), rails.end(), target), rails.end())
        << "the hinted joint is not one the shape's rails lead to";
    ASSERT_TRUE(MoveChangesPosition(shape, target));
    std::vector<int> after = here;
    after[static_cast<std::size_t>(shape)] = target;
    EXPECT_EQ(FewestFrom(after), fewestHere - 1);
    EXPECT_EQ(player->playerMoney()->value, 150);

    // The hint stays until its shape moves; played, it goes.
    Frames(5);
    EXPECT_EQ(Hinted(), hinted);
    Move(hinted, target);
    EXPECT_EQ(Hinted(), nullptr);
    EXPECT_EQ(JointOf(hinted), target);
}

INSTANTIATE_TEST_SUITE_P(
    ShippedLevels, HintFromAPosition,
    ::testing::Values(HintCase{"FirstMoveAtTheStart", "levels/01_first_move.json", false, 0},
                      HintCase{"WrongSlotHalfway", "levels/05_wrong_slot.json", false, 1},
                      HintCase{"TwinsAfterAMove", "levels/10_twins.json", false, 1},
                      HintCase{"TriangleAfterADetourHalfway", "levels/13_triangle.json", true, 2},
                      HintCase{"PairsAtTheStart", "levels/18_pairs.json", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hints, APressWhileAHintShowsTakesNoMoreCoins) {
    ASSERT_TRUE(Load("levels/05_wrong_slot.json"));
    GiveMoney(250);
    PressHint();
    ASSERT_NE(Hinted(), nullptr);
    PressHint();
    EXPECT_EQ(player->playerMoney()->value, 150);
}

struct RefusedCase {
    const char* name;
    int money;
    bool deadPosition;
};
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedHint : public Hints, public ::testing::WithParamInterface<RefusedCase> {};

// No hint, no coins taken, and the soft blocked sound: with too little money, or where no way
// is left (there the guide's line says what to do).
TEST_P(RefusedHint, ShowsNothingAndTakesNothing) {
    const RefusedCase& c = GetParam();
    ASSERT_TRUE(Load("levels/09_detour.json"));
    GiveMoney(c.money);
    if (c.deadPosition) {
        // A shape shut in on the first level that can be lost: no way home is left from here.
        bool dead = false;
        for (int attempt = 0; attempt < 40 && !dead; ++attempt) {
            for (std::size_t s = 0; s < shapes.size() && !dead; ++s) {
                for (int to :
                     reading.graph.joints[static_cast<std::size_t>(JointOf(shapes[s]))].connected) {
                    std::vector<int> next = JointsNow();
                    if (!MoveChangesPosition(static_cast<int>(s), to)) {
                        continue;
                    }
                    next[s] = to;
                    if (FewestFrom(next) < 0) {
                        Move(shapes[s], to);
                        dead = true;
                        break;
                    }
                }
            }
            if (!dead) {
                const auto solution = SolveHere();
                ASSERT_TRUE(solution.solvable);
                ASSERT_GT(solution.moves.size(), 1u) << "no dead position found on the way";
                Move(shapes[static_cast<std::size_t>(solution.moves.front().shape)],
                     solution.moves.front().target);
            }
        }
        ASSERT_TRUE(dead);
        ASSERT_EQ(FewestFrom(JointsNow()), -1);
    }
    const int blockedBefore = BlockedSounds();
    PressHint();
    EXPECT_EQ(Hinted(), nullptr);
    EXPECT_EQ(player->playerMoney()->value, c.money);
    EXPECT_EQ(BlockedSounds(), blockedBefore + 1);
    if (c.deadPosition) {
        Frame();
        ASSERT_TRUE(currentLevel->hasPlayGuide());
        EXPECT_EQ(currentLevel->playGuide()->tip, Core::Play::PlayGuideSystem::StuckTip);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedHint,
                         ::testing::Values(RefusedCase{"TooFewCoins", 99, false},
                                           RefusedCase{"NoCoinsAtAll", 0, false},
                                           RefusedCase{"NoWayLeft", 500, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
