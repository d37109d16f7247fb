#include <gtest/gtest.h>

#include <memory>
#include <string>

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
    for (int index : {10, 11}) {
        Load(index);
        EXPECT_NE(Built(), nullptr) << "index " << index;
        EXPECT_EQ(LevelEntities(), 1) << "index " << index;
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

struct Hostile {
    std::string testName;
    int index;
    std::string fault;
};

class HostileLevelTest : public LevelLoadingTest, public ::testing::WithParamInterface<Hostile> {};

TEST_P(HostileLevelTest, IsRefusedWithOneMessageAndTheGameGoesOn) {
    const Hostile& h = GetParam();
    Load(h.index);
    EXPECT_EQ(LevelEntities(), 0);
    EXPECT_EQ(LevelRoots(), 0);
    int told = 0;
    for (const auto& entry : log.entries) {
        const bool fromLevels =
            entry.message.find("is refused") != std::string::npos ||
            entry.stackTrace.find("CompleteLoadGameLevelSystem") != std::string::npos;
        if (fromLevels) {
            ++told;
            EXPECT_NE(entry.message.find(h.fault), std::string::npos) << entry.message;
        }
    }
    EXPECT_EQ(told, 1);
    // Told once, not on every frame after.
    const std::size_t before = log.entries.size();
    Frame();
    Frame();
    EXPECT_EQ(log.entries.size(), before);
    // A good level loads afterwards as usual.
    Load(0);
    EXPECT_EQ(LevelEntities(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, HostileLevelTest,
    ::testing::Values(Hostile{"RailToAnUnlistedJoint", 2, "which is not listed"},
                      Hostile{"FinishOfAMissingTemplate", 3, "which no joint spawns"},
                      Hostile{"ParentCycle", 4, "does not load"},
                      Hostile{"MissingField", 5, "does not load"},
                      Hostile{"RootWithoutSchema", 6, "carries no LevelSchema"},
                      Hostile{"EntryWithoutTemplate", 7,
                              "GameLevel does not contain reference to LevelSchema!"},
                      Hostile{"FinishJointNotUnderAFinish", 8, "does not sit under a Finish"},
                      Hostile{"TemplateFileMissing", 9, "does not load"}),
    [](const ::testing::TestParamInfo<Hostile>& info) { return info.param.testName; });

}  // namespace
