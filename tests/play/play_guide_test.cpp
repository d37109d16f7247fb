#include <string>

#include <gtest/gtest.h>

#include "engine/assets/preferences.h"
#include "level_play_fixture.h"
#include "src/levels/level_census.h"
#include "src/play/play_guide_system.h"

namespace {

using Core::Play::PlayGuideSystem;

class PlayGuide : public LevelPlayFixture {
protected:
    PlayGuide() { engine::Preferences::UseMemory(); }
    ~PlayGuide() override { engine::Preferences::UseMemory(); }

    const Core::Play::PlayGuideComponent& Guide() const { return *currentLevel->playGuide(); }
    void PlaySolution() {
        const auto solution = SolveHere();
        ASSERT_TRUE(solution.solvable);
        for (const auto& move : solution.moves) {
            Move(shapes[static_cast<std::size_t>(move.shape)], move.target);
        }
    }
};

TEST_F(PlayGuide, TheFirstLevelShowsTheGestureUntilItsFirstMove) {
    ASSERT_TRUE(Load("levels/01_first_move.json"));
    Frame();
    ASSERT_TRUE(currentLevel->hasPlayGuide());
    EXPECT_TRUE(Guide().handShown);
    EXPECT_EQ(Guide().tip, PlayGuideSystem::DragTip);
    // From the shape toward its slot.
    EXPECT_EQ(Guide().handFrom, shapes[0]->transform()->value->position());
    GameEntity* slot = nullptr;
    for (GameEntity* joint : schema->railsEntity) {
        if (joint->isFinish()) {
            slot = joint;
        }
    }
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(Guide().handTo, slot->railJoint()->selfRailRef->transform().position());

    // A release that moves nothing leaves it; the move takes it away.
    PressAt(shapes[0]->transform()->value->position());
    ReleaseAt(shapes[0]->transform()->value->position() + glm::vec3(3.0f, 0.0f, 0.0f));
    Rest();
    EXPECT_TRUE(Guide().handShown);
    PlaySolution();
    EXPECT_FALSE(Guide().handShown);
    EXPECT_EQ(Guide().tip, "");
}

TEST_F(PlayGuide, ALaterLevelShowsNoGesture) {
    // The level's number is the player's index plus one.
    GameEntity* player = contexts.game.CreateEntity();
    player->isStaticCurrentPlayerData(true);
    player->AddPlayerCurrentGameLevel(4);
    ASSERT_TRUE(Load("levels/01_first_move.json"));
    Frame();
    EXPECT_EQ(currentLevel->levelPlay()->levelNumber, 5);
    EXPECT_FALSE(Guide().handShown);
    EXPECT_EQ(Guide().tip, "");
}

// The first level that can be lost says once how to get out: at its start, and again when the
// board is stuck. The preferences remember it, so the next such level says nothing.
TEST_F(PlayGuide, TheFirstLevelThatCanBeLostShowsTheWayBackOnce) {
    GameEntity* player = contexts.game.CreateEntity();
    player->isStaticCurrentPlayerData(true);
    player->AddPlayerCurrentGameLevel(4);
    ASSERT_TRUE(Load("levels/05_wrong_slot.json"));
    Frame();
    EXPECT_EQ(Guide().tip, "") << "a level that cannot be lost";
    EXPECT_EQ(engine::Preferences::GetInt(PlayGuideSystem::StuckTipKey, 0), 0);

    player->ReplacePlayerCurrentGameLevel(7);
    ASSERT_TRUE(Load("levels/08_twins.json"));
    Frame();
    EXPECT_EQ(Guide().tip, PlayGuideSystem::StuckTip);
    EXPECT_EQ(engine::Preferences::GetInt(PlayGuideSystem::StuckTipKey, 0), 1);
    const auto solution = SolveHere();
    ASSERT_TRUE(solution.solvable);
    Move(shapes[static_cast<std::size_t>(solution.moves.front().shape)],
         solution.moves.front().target);
    Frame();
    EXPECT_EQ(Guide().tip, "") << "a board with a way home left";

    ASSERT_TRUE(Load("levels/08_twins.json"));
    Frame();
    EXPECT_EQ(Guide().tip, "") << "shown once";
}

struct CensusCase {
    const char* name;
    const char* path;
    std::int64_t positions;
    std::int64_t dead;
};
void PrintTo(const CensusCase& c, std::ostream* os) {
    *os << c.name;
}

class Census : public LevelPlayFixture, public ::testing::WithParamInterface<CensusCase> {};

TEST_P(Census, CountsThePositionsAndTheDeadOnes) {
    ASSERT_TRUE(Load(GetParam().path));
    const auto census = Core::GameLevels::TakeCensus(reading.graph);
    EXPECT_TRUE(census.complete);
    EXPECT_EQ(census.positions, GetParam().positions);
    EXPECT_EQ(census.dead, GetParam().dead);
}

INSTANTIATE_TEST_SUITE_P(
    ShippedLevels, Census,
    ::testing::Values(CensusCase{"FirstMove", "levels/01_first_move.json", 2, 0},
                      // The twins are one kind: counted apart they would make 42 and 22.
                      CensusCase{"Twins", "levels/08_twins.json", 21, 11}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
