#include <string>

#include <gtest/gtest.h>

#include "engine/assets/preferences.h"
#include "level_play_fixture.h"
#include "src/core/configs/configs_catalogs_manager.h"
#include "src/core/configs/game_levels_config.h"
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

    player->ReplacePlayerCurrentGameLevel(8);
    ASSERT_TRUE(Load("levels/09_detour.json"));
    Frame();
    EXPECT_EQ(Guide().tip, PlayGuideSystem::StuckTip);
    EXPECT_EQ(engine::Preferences::GetInt(PlayGuideSystem::StuckTipKey, 0), 1);
    const auto solution = SolveHere();
    ASSERT_TRUE(solution.solvable);
    Move(shapes[static_cast<std::size_t>(solution.moves.front().shape)],
         solution.moves.front().target);
    Frame();
    EXPECT_EQ(Guide().tip, "") << "a board with a way home left";

    ASSERT_TRUE(Load("levels/09_detour.json"));
    Frame();
    EXPECT_EQ(Guide().tip, "") << "shown once";
}

// The level before the first trap points at the way back while there is one move to take
// back; on the level before it the same move says nothing.
TEST_F(PlayGuide, TheUndoTipShowsOnItsLevelWhileThereIsOneMoveToTakeBack) {
    GameEntity* player = contexts.game.CreateEntity();
    player->isStaticCurrentPlayerData(true);
    player->AddPlayerCurrentGameLevel(PlayGuideSystem::UndoTipLevel - 2);
    ASSERT_TRUE(Load("levels/06_make_way.json"));
    auto solution = SolveHere();
    ASSERT_TRUE(solution.solvable);
    Move(shapes[static_cast<std::size_t>(solution.moves.front().shape)],
         solution.moves.front().target);
    Frame();
    EXPECT_EQ(Guide().tip, "") << "a level before the undo tip's";

    player->ReplacePlayerCurrentGameLevel(PlayGuideSystem::UndoTipLevel - 1);
    ASSERT_TRUE(Load("levels/07_step_aside.json"));
    Frame();
    EXPECT_EQ(Guide().tip, "") << "no move to take back yet";
    solution = SolveHere();
    ASSERT_TRUE(solution.solvable);
    ASSERT_GE(solution.moves.size(), 2u);
    const auto MoveNumber = [&](std::size_t i) {
        Move(shapes[static_cast<std::size_t>(solution.moves[i].shape)], solution.moves[i].target);
        Frame();
    };
    MoveNumber(0);
    EXPECT_EQ(Guide().tip, PlayGuideSystem::UndoTip);
    Undo();
    Rest();
    Frame();
    EXPECT_EQ(Guide().tip, "") << "taken back";
    MoveNumber(0);
    EXPECT_EQ(Guide().tip, PlayGuideSystem::UndoTip) << "a move to take back again";
    MoveNumber(1);
    EXPECT_EQ(Guide().tip, "") << "the next move";
}

// The shipped list in play order: a few levels of two shapes, the undo tip among them, before
// the first level that can be lost; and that one is small enough for its census, so that it
// shows the way-back tip.
TEST_F(PlayGuide, TheShippedOrderShowsUndoBeforeTheFirstLevelThatCanBeLost) {
    const auto& levels =
        Core::Configs::ConfigsCatalogsManager::GetConfig<GameLevelsConfig>()->GameLevels();
    int twoShapeLevels = 0;
    int firstTrap = 0;
    for (std::size_t i = 0; i < levels.size() && firstTrap == 0; ++i) {
        const std::string path = levels[i].LevelSchema();
        ASSERT_TRUE(Load(path)) << path;
        const int number = static_cast<int>(i) + 1;
        const auto census =
            Core::GameLevels::TakeCensus(reading.graph, PlayGuideSystem::CensusLimit);
        ASSERT_TRUE(census.complete) << path << ": too large to be the first trap";
        if (census.dead > 0) {
            firstTrap = number;
        } else if (shapes.size() == 2) {
            ++twoShapeLevels;
        }
        if (number == PlayGuideSystem::UndoTipLevel) {
            EXPECT_EQ(shapes.size(), 2u) << path << " shows the undo tip";
            EXPECT_EQ(census.dead, 0) << path << " shows the undo tip";
        }
    }
    EXPECT_GT(firstTrap, PlayGuideSystem::UndoTipLevel);
    EXPECT_GE(twoShapeLevels, 3) << "two-shape levels before level " << firstTrap;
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
                      // Twins are one kind: a position is the joints they stand on, not which
                      // of the two stands where.
                      CensusCase{"Twins", "levels/10_twins.json", 27, 0},
                      CensusCase{"TwinPaths", "levels/11_twin_paths.json", 28, 7}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
