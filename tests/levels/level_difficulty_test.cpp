#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "src/levels/level_difficulty.h"
#include "src/levels/level_graph.h"

using Core::GameLevels::LevelDifficulty;
using Core::GameLevels::LevelGraph;
using Core::GameLevels::MeasureDifficulty;

namespace {

// One shape of template 0; joints on the floor plane (x, z), one-way rails "from > to".
LevelGraph OneShape(std::vector<std::pair<float, float>> joints,
                    std::vector<std::pair<int, int>> rails, int finish, int start) {
    LevelGraph g;
    g.templateNames = {"Shape Red"};
    for (std::size_t i = 0; i < joints.size(); ++i) {
        g.joints.push_back({"J" + std::to_string(i), {joints[i].first, 0.0f, joints[i].second}, {}, -1});
    }
    for (auto [from, to] : rails) {
        g.joints[static_cast<std::size_t>(from)].connected.push_back(to);
    }
    g.joints[static_cast<std::size_t>(finish)].finishTemplate = 0;
    g.shapes.push_back({0, start});
    return g;
}

struct DifficultyCase {
    const char* name;
    LevelGraph graph;
    std::int64_t positions;
    std::int64_t dead;
    std::int64_t fewestMedian;  // the median is never below the fewest moves
};

void PrintTo(const DifficultyCase& c, std::ostream* out) {
    *out << c.name;
}

class Difficulty : public ::testing::TestWithParam<DifficultyCase> {};

TEST_P(Difficulty, CountsDeadPositionsAndAMedianRandomPlayer) {
    const DifficultyCase& c = GetParam();
    const LevelDifficulty d = MeasureDifficulty(c.graph, 7);
    ASSERT_TRUE(d.measured) << d.tooLarge;
    EXPECT_EQ(d.positions, c.positions);
    EXPECT_EQ(d.deadPositions, c.dead);
    EXPECT_GE(d.randomMedianMoves, c.fewestMedian);
    // Seeded: the same numbers again.
    EXPECT_EQ(MeasureDifficulty(c.graph, 7).randomMedianMoves, d.randomMedianMoves);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Difficulty,
    ::testing::Values(
        // Start, finish: one move, nothing to get wrong.
        DifficultyCase{"AStraightRailHasNoTrap", OneShape({{0, 0}, {0, 1}}, {{0, 1}}, 1, 0), 2, 0,
                       1},
        // From the start a rail to the finish and one to a dead end that has no way out.
        DifficultyCase{"ADeadEndIsADeadPosition",
                       OneShape({{0, 0}, {0, 1}, {1, 0}}, {{0, 1}, {0, 2}}, 1, 0), 3, 1, 1},
        // A loop back from the side joint: every position can still be won.
        DifficultyCase{"AWayBackIsNoTrap",
                       OneShape({{0, 0}, {0, 1}, {1, 0}}, {{0, 1}, {0, 2}, {2, 0}}, 1, 0), 3, 0,
                       1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Difficulty, ALevelThatCannotBeWonIsAllDeadWithTheWalkLimit) {
    const LevelDifficulty d = MeasureDifficulty(OneShape({{0, 0}, {0, 1}}, {}, 1, 0));
    ASSERT_TRUE(d.measured);
    EXPECT_EQ(d.deadPositions, d.positions);
    EXPECT_EQ(d.randomMedianMoves, Core::GameLevels::kWalkLimit);
}

TEST(Difficulty, TooManyPositionsAreSaidSoNotGuessed) {
    const LevelDifficulty d =
        MeasureDifficulty(OneShape({{0, 0}, {0, 1}, {1, 0}}, {{0, 1}, {0, 2}}, 1, 0), 1, 11, 2);
    EXPECT_FALSE(d.measured);
    EXPECT_NE(d.tooLarge.find("more than 2 positions"), std::string::npos) << d.tooLarge;
}

}  // namespace
