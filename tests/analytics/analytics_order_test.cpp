#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "ecs/systems.h"
#include "engine/input/input.h"
#include "engine/runtime/time.h"
#include "generated/cleanup_systems.h"
#include "generated/contexts.h"
#include "generated/event_systems.h"
#include "log_lines.h"
#include "src/analytics/analytic_systems.h"
#include "src/analytics/analytics_service_systems.h"
#include "src/core/configs/debug_log_config.h"
#include "src/flow/application_start_systems.h"
#include "src/flow/application_state_transition_systems.h"
#include "src/input/editor_input_system.h"
#include "src/playerdata/data_storage_group_systems.h"
#include "src/playerdata/player_data_systems.h"

using analytics_test::LogLines;

namespace {

// The game's groups from analytics to the state transitions, in pipeline order, with the
// publisher's service delivering the level events right after the analytics group.
class AnalyticsOrderTest : public ::testing::Test {
protected:
    AnalyticsOrderTest() {
        engine::InputFeed::Reset();
        engine::Time::Reset();
        debugLogConfig.saveAndLoadData = false;
        systems.Add(std::make_unique<Core::Analytics::AnalyticSystems>(
            contexts.analytic, contexts.game, contexts.state));
        systems.Add(std::make_unique<Core::Analytics::InitializePallixSystem>(contexts.analytic));
        systems.Add(std::make_unique<Core::Analytics::PallixGameLevelStartEventListenerSystem>(
            contexts.analytic));
        systems.Add(std::make_unique<Core::Analytics::PallixGameLevelFinishEventListenerSystem>(
            contexts.analytic));
        systems.Add(std::make_unique<Core::DeveloperMode::EditorInputSystem>(contexts));
        systems.Add(std::make_unique<Core::DataStorage::DataStorageGroupSystems>(contexts.game,
                                                                                 &debugLogConfig));
        systems.Add(std::make_unique<Core::ApplicationStart::ApplicationStartSystems>(
            contexts.game, contexts.state, contexts.ui));
        systems.Add(
            std::make_unique<Core::PlayerData::PlayerDataSystems>(contexts.game, contexts.state));
        systems.Add(std::make_unique<Core::ApplicationStates::ApplicationStateTransitionSystems>(
            contexts.game, contexts.level, contexts.state));
        systems.Add(std::make_unique<AnalyticCleanupSystems>(contexts));
        systems.Add(std::make_unique<GameEventSystems>(contexts));
        systems.Add(std::make_unique<GameCleanupSystems>(contexts));
        systems.Add(std::make_unique<StateEventSystems>(contexts));
        systems.Add(std::make_unique<StateCleanupSystems>(contexts));
    }
    ~AnalyticsOrderTest() override { engine::InputFeed::Reset(); }

    void Frame(std::initializer_list<engine::KeyCode> keys = {}) {
        engine::InputFeed::BeginFrame();
        for (engine::KeyCode key : keys) {
            engine::InputFeed::KeyDown(key);
        }
        now_ += 1.0 / 60.0;
        engine::Time::BeginFrame(1.0f / 60.0f, now_);
        if (!initialized_) {
            initialized_ = true;
            systems.Initialize();
        }
        systems.Execute();
        systems.Cleanup();
    }

    // Starts a level: the game state is raised where a button would, after both groups; the
    // player data stamps the start a frame later, when it sees the level running.
    void StartLevel() {
        Frame();
        Frame();
        now_ += 100.0;
        contexts.state.appStateEntity()->transitionGame(true);
        Frame();
        Frame();
        ASSERT_EQ(playTime(), 100) << "the start time stamp";
        now_ += 7.0;  // seven seconds of play
    }

    GameEntity& record() { return *contexts.game.currentPlayerDataEntity(); }
    int level() { return record().playerCurrentGameLevel()->value; }
    int playTime() { return record().playerGameLevelPlayTime()->value; }

    // The "win" entries the publisher's service wrote.
    std::vector<std::string> WinEntries() const {
        std::vector<std::string> entries;
        for (const auto& line : log.lines) {
            if (line.message.find("\nresult=win\n") != std::string::npos) {
                entries.push_back(line.message);
            }
        }
        return entries;
    }

    static std::string Field(const std::string& entry, const std::string& key) {
        const std::string marker = key + "=";
        const auto at = entry.find(marker);
        if (at == std::string::npos) {
            return "(absent)";
        }
        const auto end = entry.find('\n', at);
        return entry.substr(at + marker.size(), end == std::string::npos
                                                    ? std::string::npos
                                                    : end - at - marker.size());
    }

    LogLines log;
    Contexts contexts;
    DebugLogConfig debugLogConfig;
    ecs::Systems systems;

private:
    bool initialized_ = false;
    double now_ = 0.0;
};

// Raised after both groups (as the game's victory check is): analytics hears it first, in the
// next frame, and reports the level just played with the start time stamp as its time.
TEST_F(AnalyticsOrderTest, VictoryFromThePipelineReportsTheLevelJustPlayed) {
    StartLevel();
    const int played = level();
    contexts.state.appStateEntity()->transitionVictory(true);
    Frame();

    const std::vector<std::string> wins = WinEntries();
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(Field(wins[0], "level_number"), std::to_string(played));
    EXPECT_EQ(Field(wins[0], "time"), "100");
    EXPECT_EQ(playTime(), 7) << "the player data measured the attempt after analytics read it";
    EXPECT_EQ(level(), played + 1) << "the player data advanced after analytics read it";
}

// Key 2 raises victory between the two groups: the player data takes it in the same frame and
// analytics only in the next, so the event carries the updated record.
TEST_F(AnalyticsOrderTest, VictoryFromKeyTwoReportsTheUpdatedRecord) {
    StartLevel();
    const int played = level();
    Frame({engine::KeyCode::Alpha2});
    EXPECT_TRUE(WinEntries().empty()) << "analytics runs before the key is read";
    Frame();

    const std::vector<std::string> wins = WinEntries();
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(Field(wins[0], "level_number"), std::to_string(played + 1));
    EXPECT_EQ(Field(wins[0], "time"), "7");
    EXPECT_EQ(Field(wins[0], "time"), std::to_string(playTime()));
}

}  // namespace
