#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/behaviour_setup.h"
#include "engine/assets/resources.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "generated/contexts.h"
#include "src/core/configs/configs_catalogs_manager.h"
#include "src/gameplay/finish.h"
#include "src/gameplay/level_schema.h"
#include "src/levels/complete_load_game_level_system.h"
#include "src/levels/game_levels_systems.h"
#include "tests/common/log_capture.h"

using Core::Configs::ConfigsCatalogsManager;
using Core::GameLevels::GameLevelsSystems;
using Core::GameLevels::LevelSchema;
using rs_test::LogCapture;

namespace {

// The level group alone over the fixture's level list, with a player record whose level index
// the test sets, and frames that end the way the game's do (the frame's destructions last).
class LevelLoadingTest : public ::testing::Test {
protected:
    LevelLoadingTest() {
        engine::Resources::SetRoot(RS_LEVELS_FIXTURE_DIR);
        app::RegisterAllBehaviours(engine::BehaviourRegistry::instance());
        engine::Prefabs::Clear();
        engine::Scene::SetCurrent(&scene);
        ConfigsCatalogsManager::Reset();
        ConfigsCatalogsManager::LoadCatalogs();
        contexts.game.isStaticCurrentPlayerData(true);
        contexts.game.currentPlayerDataEntity()->AddPlayerCurrentGameLevel(0);
        systems = std::make_unique<GameLevelsSystems>(contexts.game, contexts.level);
        systems->Initialize();
    }
    ~LevelLoadingTest() override {
        systems.reset();
        contexts.Reset();
        scene.Clear();
        engine::Scene::SetCurrent(nullptr);
        engine::Prefabs::Clear();
        ConfigsCatalogsManager::Reset();
    }

    void SetIndex(int index) {
        contexts.game.currentPlayerDataEntity()->ReplacePlayerCurrentGameLevel(index);
    }
    void RequestLoad() { contexts.level.CreateEntity()->eventLoadNextGameLevel(true); }
    void Frame() {
        scene.StartBehaviours();
        systems->Execute();
        systems->Cleanup();
        scene.DestroyPending();
    }
    void Load(int index) {
        SetIndex(index);
        RequestLoad();
        Frame();
        Frame();
    }

    int Count(const ecs::Matcher& matcher, ecs::Context& context) {
        return context.GetGroup(matcher).count();
    }
    int LevelEntities() { return Count(GameMatcher::Level(), contexts.game); }
    int LevelRoots() {
        int n = 0;
        for (int i = 0; i < scene.rootCount(); ++i) {
            n += scene.root(i).GetBehaviour<LevelSchema>() != nullptr ? 1 : 0;
        }
        return n;
    }
    LevelSchema* Built() const { return systems->completeLoad().builtLevel(); }

    LogCapture log;
    engine::Scene scene;
    Contexts contexts;
    std::unique_ptr<GameLevelsSystems> systems;
};

TEST_F(LevelLoadingTest, BuildsTheLevelAtThePlayersIndexOnTheFrameAfterTheRequest) {
    SetIndex(1);
    RequestLoad();
    Frame();
    EXPECT_EQ(LevelEntities(), 0);
    EXPECT_EQ(Count(LevelMatcher::CleanUpGameLevelCompleted(), contexts.level), 1);
    Frame();
    EXPECT_EQ(LevelEntities(), 1);
    ASSERT_NE(Built(), nullptr);
    // The copy carries exactly the template's name.
    EXPECT_EQ(Built()->name(), "Good Corner");
    EXPECT_EQ(Count(LevelMatcher::CleanUpGameLevelCompleted(), contexts.level), 0);
    EXPECT_EQ(Count(LevelMatcher::LoadNextGameLevel(), contexts.level), 0);
}

TEST_F(LevelLoadingTest, TheOldLevelGoesOneFrameBeforeTheNewOneIsBuilt) {
    Load(0);
    ASSERT_NE(scene.Find("Good Level"), nullptr);
    SetIndex(1);
    RequestLoad();
    Frame();
    // Taken down: its entities now, its scene objects at the end of that frame...
    EXPECT_EQ(Count(GameMatcher::GameLevelCleanup(), contexts.game), 0);
    EXPECT_EQ(scene.Find("Good Level"), nullptr);
    EXPECT_EQ(LevelRoots(), 0);
    // ...and the new level on the next, where the search for finishes finds only its own.
    Frame();
    ASSERT_NE(Built(), nullptr);
    EXPECT_EQ(LevelRoots(), 1);
    ASSERT_FALSE(Built()->finishObjs.empty());
    for (const Finish* finish : Built()->finishObjs) {
        EXPECT_EQ(&finish->transform().root(), &Built()->transform()) << finish->name();
    }
}

TEST_F(LevelLoadingTest, SeveralRequestsInOneFrameMakeOneBuild) {
    Load(0);
    RequestLoad();
    RequestLoad();
    RequestLoad();
    Frame();
    EXPECT_EQ(Count(LevelMatcher::CleanUpGameLevelCompleted(), contexts.level), 1);
    EXPECT_EQ(Count(LevelMatcher::LoadNextGameLevel(), contexts.level), 0);
    Frame();
    Frame();
    EXPECT_EQ(LevelEntities(), 1);
    EXPECT_EQ(LevelRoots(), 1);
    EXPECT_EQ(Count(GameMatcher::Shape(), contexts.game), 1);
}

TEST_F(LevelLoadingTest, RequestsOnFramesInARowLeaveOneLevel) {
    RequestLoad();
    Frame();
    RequestLoad();
    Frame();
    RequestLoad();
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(LevelEntities(), 1);
    EXPECT_EQ(LevelRoots(), 1);
}

TEST_F(LevelLoadingTest, ARestartPastTheFirstPassRebuildsTheSameLevel) {
    Load(40);
    ASSERT_NE(Built(), nullptr);
    const std::string first = Built()->name();
    for (int i = 0; i < 3; ++i) {
        Load(40);
        ASSERT_NE(Built(), nullptr);
        EXPECT_EQ(Built()->name(), first);
    }
}

// Two joints of one name, or a shape spawned on its slot, break the authoring rules that
// levelcheck holds the shipped levels to, but the game can run such a level: it is built.
TEST_F(LevelLoadingTest, ALevelThatOnlyBreaksAuthoringRulesIsBuilt) {
    // The fixture's refused levels are named at start; these two are not among them.
    const int atStart = log.Count(engine::LogType::Error);
    for (int index : {10, 11}) {
        Load(index);
        EXPECT_NE(Built(), nullptr) << "index " << index;
        EXPECT_EQ(LevelEntities(), 1) << "index " << index;
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), atStart);
    for (const auto& entry : log.entries) {
        EXPECT_EQ(entry.message.find("\"levels/same_names.json\""), std::string::npos);
        EXPECT_EQ(entry.message.find("\"levels/spawn_on_slot.json\""), std::string::npos);
    }
}

struct Hostile {
    std::string testName;
    int index;
    std::string fault;
    std::string buildsInstead;  // the next level of the list the game can build
};

class HostileLevelTest : public LevelLoadingTest, public ::testing::WithParamInterface<Hostile> {
protected:
    // The error lines that tell of refused levels.
    std::vector<std::string> RefusalLines() const {
        std::vector<std::string> lines;
        for (const auto& entry : log.entries) {
            if (entry.message.find("refused") != std::string::npos ||
                entry.stackTrace.find("CompleteLoadGameLevelSystem") != std::string::npos) {
                lines.push_back(entry.message);
            }
        }
        return lines;
    }
};

// Every level of the list is tried at start: the refused ones are named there, together in one
// line, and a player whose index names one gets the next level the game can build instead of an
// empty board, as often as the level is loaded, without another word.
TEST_P(HostileLevelTest, IsNamedOnceAtStartAndPassedOver) {
    const Hostile& h = GetParam();
    const auto atStart = RefusalLines();
    ASSERT_EQ(atStart.size(), 1u) << testing::PrintToString(atStart);
    const std::string& line = atStart.front();
    EXPECT_NE(line.find(h.fault), std::string::npos) << line;
    const std::string named = " " + std::to_string(h.index + 1) + " \"";
    const std::size_t at = line.find(named);
    EXPECT_NE(at, std::string::npos) << line;
    EXPECT_EQ(line.find(named, at + 1), std::string::npos) << "named once: " << line;

    for (int load = 0; load < 2; ++load) {
        Load(h.index);
        EXPECT_EQ(LevelEntities(), 1);
        EXPECT_EQ(LevelRoots(), 1);
        ASSERT_NE(Built(), nullptr);
        EXPECT_EQ(Built()->name(), h.buildsInstead);
    }
    EXPECT_EQ(RefusalLines().size(), 1u) << "told at start only";
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, HostileLevelTest,
    ::testing::Values(
        Hostile{"RailToAnUnlistedJoint", 2, "which is not listed", "Same Names"},
        Hostile{"FinishOfAMissingTemplate", 3, "which no joint spawns", "Same Names"},
        Hostile{"ParentCycle", 4, "does not load", "Same Names"},
        Hostile{"MissingField", 5, "does not load", "Same Names"},
        Hostile{"RootWithoutSchema", 6, "carries no LevelSchema", "Same Names"},
        Hostile{"EntryWithoutTemplate", 7, "GameLevel does not contain reference to LevelSchema!",
                "Same Names"},
        Hostile{"FinishJointNotUnderAFinish", 8, "does not sit under a Finish", "Same Names"},
        Hostile{"TemplateFileMissing", 9, "does not load", "Same Names"},
        Hostile{"ShapeWithoutASlotOfItsOwn", 12,
                "the shape template \"Shape Red\" spawns 1 shape but has 0 finish slots, so a "
                "shape has no slot of its own",
                "Nine Rails"},
        Hostile{"ShapeWithoutItsCollider", 13,
                "the shape template \"Shape Red\" has no collider on its own object",
                "Nine Rails"}),
    [](const ::testing::TestParamInfo<Hostile>& info) { return info.param.testName; });

}  // namespace
