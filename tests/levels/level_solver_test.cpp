#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "src/levels/level_graph.h"
#include "src/levels/level_solver.h"

using Core::GameLevels::ChoosableNeighbours;
using Core::GameLevels::LevelGraph;
using Core::GameLevels::LevelMove;
using Core::GameLevels::LevelSolver;

namespace {

// A small level written as text-like tables: joints on the floor plane (x, z), rails as
// "from > to" pairs in authored order, finishes and shapes by template.
struct Case {
    std::string name;
    std::vector<std::pair<float, float>> joints;
    std::vector<std::pair<int, int>> rails;
    std::vector<std::pair<int, int>> finishes;  // joint, template
    std::vector<std::pair<int, int>> shapes;    // template, start joint
    int templates;
    bool solvable;
    int fewest;  // when solvable
};

LevelGraph Build(const Case& c) {
    LevelGraph g;
    for (std::size_t i = 0; i < c.joints.size(); ++i) {
        g.joints.push_back(
            {"J" + std::to_string(i), {c.joints[i].first, 0.0f, c.joints[i].second}, {}, -1});
    }
    for (auto [from, to] : c.rails) {
        g.joints[static_cast<std::size_t>(from)].connected.push_back(to);
    }
    for (auto [joint, t] : c.finishes) {
        g.joints[static_cast<std::size_t>(joint)].finishTemplate = t;
    }
    for (auto [t, start] : c.shapes) {
        g.shapes.push_back({t, start});
    }
    for (int t = 0; t < c.templates; ++t) {
        g.templateNames.push_back("T" + std::to_string(t));
    }
    return g;
}

// Plays the moves by the puzzle's rules and says whether every shape ends on its own finish.
bool Replays(const LevelGraph& g, const std::vector<LevelMove>& moves) {
    std::vector<int> at;
    for (const auto& s : g.shapes) {
        at.push_back(s.startJoint);
    }
    for (const LevelMove& m : moves) {
        const auto choosable = ChoosableNeighbours(g, at[static_cast<std::size_t>(m.shape)]);
        if (std::find(choosable.begin(), choosable.end(), m.target) == choosable.end()) {
            return false;
        }
        const bool taken = std::find(at.begin(), at.end(), m.target) != at.end();
        const int finish = g.joints[static_cast<std::size_t>(m.target)].finishTemplate;
        const int own = g.shapes[static_cast<std::size_t>(m.shape)].shapeTemplate;
        if (taken || (finish >= 0 && finish != own)) {
            return false;  // a wasted move: a fewest-move answer never bounces
        }
        at[static_cast<std::size_t>(m.shape)] = m.target;
    }
    for (std::size_t s = 0; s < at.size(); ++s) {
        if (g.joints[static_cast<std::size_t>(at[s])].finishTemplate != g.shapes[s].shapeTemplate) {
            return false;
        }
    }
    return true;
}

class SolverCases : public ::testing::TestWithParam<Case> {};

TEST_P(SolverCases, FindsTheFewestMovesAndAPlayableAnswer) {
    const Case& c = GetParam();
    const LevelGraph g = Build(c);
    LevelSolver solver(g);
    const LevelSolver::Result r = solver.Solve();
    ASSERT_EQ(r.solvable, c.solvable);
    EXPECT_EQ(r.verdict,
              c.solvable ? LevelSolver::Verdict::Solved : LevelSolver::Verdict::Unsolvable);
    if (c.solvable) {
        EXPECT_EQ(static_cast<int>(r.moves.size()), c.fewest);
        EXPECT_TRUE(Replays(g, r.moves));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SolverCases,
    ::testing::Values(
        Case{"OneRailToTheFinish", {{0, 0}, {0, 2}}, {{0, 1}}, {{1, 0}}, {{0, 0}}, 1, true, 1},
        Case{
            "RailPointingTheWrongWay", {{0, 0}, {0, 2}}, {{1, 0}}, {{1, 0}}, {{0, 0}}, 1, false, 0},
        // A one-way loop: the finish beside the start is reached the long way round.
        Case{"OneWayLoopGoesRound",
             {{0, 0}, {2, 0}, {2, 2}, {0, 2}},
             {{0, 1}, {1, 2}, {2, 3}, {3, 0}},
             {{3, 0}},
             {{0, 0}},
             1,
             true,
             3},
        // The direct rail leads onto the other shape's finish, which bounces.
        Case{"ForeignFinishBounces",
             {{0, 0}, {2, 0}, {0, 2}, {2, 2}, {-2, 0}},
             {{0, 1}, {0, 2}, {2, 3}, {4, 1}},
             {{1, 1}, {3, 0}},
             {{0, 0}, {1, 4}},
             2,
             true,
             3},
        // The second shape stands in the only corridor and must step aside first.
        Case{"BlockerStepsAside",
             {{0, 0}, {0, 2}, {0, 4}, {2, 2}},
             {{0, 1}, {1, 2}, {1, 3}, {3, 1}},
             {{2, 0}, {3, 1}},
             {{0, 0}, {1, 1}},
             2,
             true,
             3},
        // Two shapes of one template may take either finish.
        Case{"OneTemplateTwoShapes",
             {{0, 0}, {2, 0}, {0, 2}, {2, 2}},
             {{0, 3}, {1, 2}},
             {{2, 0}, {3, 0}},
             {{0, 0}, {0, 1}},
             1,
             true,
             2},
        // Both neighbours lie straight ahead: only the later one can be chosen.
        Case{"LaterNeighbourInTheSameDirectionShadows",
             {{0, 0}, {0, 2}, {0, 4}},
             {{0, 1}, {0, 2}},
             {{1, 0}},
             {{0, 0}},
             1,
             false,
             0},
        Case{"EarlierNeighbourInTheSameDirectionDoesNot",
             {{0, 0}, {0, 2}, {0, 4}},
             {{0, 2}, {0, 1}},
             {{1, 0}},
             {{0, 0}},
             1,
             true,
             1},
        // A neighbour at the joint's own place has no direction.
        Case{"NeighbourAtTheSamePlaceIsNeverChosen",
             {{0, 0}, {0, 0}},
             {{0, 1}},
             {{1, 0}},
             {{0, 0}},
             1,
             false,
             0}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(LevelSolverTest, SolvesFromAStateMidLevel) {
    const Case c{"",
                 {{0, 0}, {2, 0}, {2, 2}, {0, 2}},
                 {{0, 1}, {1, 2}, {2, 3}, {3, 0}},
                 {{3, 0}},
                 {{0, 0}},
                 1,
                 true,
                 3};
    const LevelGraph g = Build(c);
    LevelSolver solver(g);
    const auto r = solver.SolveFrom({2});
    ASSERT_TRUE(r.solvable);
    EXPECT_EQ(r.moves, (std::vector<LevelMove>{{0, 3}}));
}

TEST(LevelSolverTest, AStateLimitEndsTheSearchAndSaysSo) {
    // A long one-way chain: every state is a step of the only shape.
    Case c{"", {}, {}, {}, {{0, 0}}, 1, true, 0};
    for (int i = 0; i < 50; ++i) {
        c.joints.push_back({static_cast<float>(i), 0.0f});
        if (i > 0) {
            c.rails.push_back({i - 1, i});
        }
    }
    c.finishes.push_back({49, 0});
    const LevelGraph g = Build(c);
    LevelSolver limited(g, 10);
    const auto r = limited.Solve();
    EXPECT_FALSE(r.solvable);
    EXPECT_EQ(r.verdict, LevelSolver::Verdict::TooLarge) << "never called unsolvable";
    EXPECT_EQ(r.tooLarge, "too large for the solver: more than 10 positions to search");
    EXPECT_TRUE(limited.limitReached());
    LevelSolver free(g);
    EXPECT_EQ(free.Solve().moves.size(), 49u);
    EXPECT_FALSE(free.limitReached());
}

// `count` shapes, each of its own template, each one rail away from its own finish: the
// fewest answer is one move a shape.
LevelGraph IndependentRails(int count) {
    Case c{"", {}, {}, {}, {}, count, true, count};
    for (int i = 0; i < count; ++i) {
        c.joints.push_back({static_cast<float>(2 * i), 0.0f});
    }
    for (int i = 0; i < count; ++i) {
        c.joints.push_back({static_cast<float>(2 * i), 2.0f});
        c.rails.push_back({i, count + i});
        c.finishes.push_back({count + i, i});
        c.shapes.push_back({i, i});
    }
    return Build(c);
}

TEST(LevelSolverTest, NineIndependentRailsAreSolved) {
    const LevelGraph g = IndependentRails(9);
    LevelSolver solver(g);
    const auto r = solver.Solve();
    ASSERT_EQ(r.verdict, LevelSolver::Verdict::Solved) << r.tooLarge;
    EXPECT_EQ(r.moves.size(), 9u);
    EXPECT_TRUE(Replays(g, r.moves));
}

TEST(LevelSolverTest, AStateOfMoreThanOneWordIsSolvedToo) {
    // 300 joints take 9 bits each: 7 shapes fill a word, so nine shapes take two.
    LevelGraph g = IndependentRails(9);
    for (int i = static_cast<int>(g.joints.size()); i < 300; ++i) {
        g.joints.push_back({"Spare" + std::to_string(i), {100.0f + i, 0.0f, 0.0f}, {}, -1});
    }
    ASSERT_EQ(LevelSolver::MaxShapes(300), 14);
    LevelSolver solver(g);
    const auto r = solver.Solve();
    ASSERT_EQ(r.verdict, LevelSolver::Verdict::Solved) << r.tooLarge;
    EXPECT_EQ(r.moves.size(), 9u);
    EXPECT_TRUE(Replays(g, r.moves));
}

// Past what a state can hold the answer says so, with the numbers, and is never "unsolvable".
TEST(LevelSolverTest, ALevelBeyondTheSolverIsTooLargeNotUnsolvable) {
    struct TooLarge {
        LevelGraph graph;
        std::string says;
    };
    LevelGraph manyJoints = IndependentRails(1);
    manyJoints.joints.resize(LevelSolver::kMaxJoints + 1);
    const TooLarge cases[] = {
        {IndependentRails(25), "too large for the solver: 25 shapes, at most 20"},
        {manyJoints, "too large for the solver: 65536 joints, at most 65535"},
    };
    for (const TooLarge& c : cases) {
        LevelSolver solver(c.graph);
        const auto r = solver.Solve();
        EXPECT_EQ(r.verdict, LevelSolver::Verdict::TooLarge) << c.says;
        EXPECT_FALSE(r.solvable);
        EXPECT_EQ(r.tooLarge, c.says);
    }
}

TEST(LevelSolverTest, TheShapesAStateHoldsShrinkAsJointsGrow) {
    EXPECT_EQ(LevelSolver::MaxShapes(2), 128);
    EXPECT_EQ(LevelSolver::MaxShapes(32), 24);
    EXPECT_EQ(LevelSolver::MaxShapes(255), 16);
    EXPECT_EQ(LevelSolver::MaxShapes(256), 16);
    EXPECT_EQ(LevelSolver::MaxShapes(257), 14);
    EXPECT_EQ(LevelSolver::MaxShapes(LevelSolver::kMaxJoints), 8);
}

}  // namespace
