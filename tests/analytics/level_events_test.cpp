/*
 * Runs the analytic systems and the cleanup systems in one pipeline and reads back the event
 * entities they leave in the analytic context. A level test fills the player record, raises a
 * transition flag on a state entity, calls Execute and compares the text of the start or finish
 * events. Those events must be read before Cleanup, which removes them. Focus and pause events
 * take another way in, straight from the static signals in Core::AppEvents.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ecs/systems.h"
#include "generated/cleanup_systems.h"
#include "generated/contexts.h"
#include "src/analytics/analytic_systems.h"
#include "src/analytics/analytics_service_systems.h"
#include "src/analytics/game_level_event_systems.h"
#include "src/core/app_events.h"

using Adapters::ParameterListText;
using Core::Analytics::ParametersOf;

namespace {

class LevelEventsTest : public ::testing::Test {
protected:
    LevelEventsTest() {
        pipeline.Add(std::make_unique<Core::Analytics::AnalyticSystems>(
            contexts.analytic, contexts.game, contexts.state));
        pipeline.Add(std::make_unique<AnalyticCleanupSystems>(contexts));
        pipeline.Add(std::make_unique<StateCleanupSystems>(contexts));
        // Initialize subscribes to the app events, so it has to run before a test raises one.
        pipeline.Initialize();
        // appState() dereferences the entity that carries this flag, so the flag is set before a
        // test body starts.
        contexts.state.isStaticAppState(true);
    }

    // A full record, as the player-data start-up leaves it.
    GameEntity& FullRecord(int level, int count, int loop, int time, float progress) {
        contexts.game.isStaticCurrentPlayerData(true);
        // The entity is dereferenced here, so the flag on the line above has to be set first.
        GameEntity& record = *contexts.game.currentPlayerDataEntity();
        record.AddPlayerCurrentGameLevel(level);
        record.AddPlayerGameLevelCount(count);
        record.AddPlayerGameLevelLoop(loop);
        record.AddPlayerGameLevelPlayTime(time);
        record.AddPlayerGameLevelProgress(progress);
        return record;
    }

    StateEntity& appState() { return *contexts.state.appStateEntity(); }

    // The parameter lists of the events of one kind alive now.
    std::vector<std::string> Events(bool start) {
        std::vector<std::string> texts;
        for (ecs::Entity* e : contexts.analytic.entities()) {
            auto* entity = static_cast<AnalyticEntity*>(e);
            // Entities with neither flag, such as focus and pause events, are passed over.
            if (start ? entity->isGameLevelStart() : entity->isGameLevelFinish()) {
                texts.push_back(ParameterListText(ParametersOf(*entity)));
            }
        }
        return texts;
    }

    // Declared before the pipeline and so destroyed after it, which keeps the contexts alive for
    // as long as the systems built on them.
    Contexts contexts;
    ecs::Systems pipeline;
};

TEST_F(LevelEventsTest, StartWithAPartialRecordTakesTheDefaults) {
    contexts.game.isStaticCurrentPlayerData(true);  // the flag alone
    appState().transitionGame(true);
    pipeline.Execute();
    EXPECT_EQ(Events(true),
              std::vector<std::string>{
                  "level_number=1\nlevel_name=dummy\nlevel_count=0\nlevel_diff=normal\n"
                  "level_loop=1\nlevel_random=False\nlevel_type=normal\ngame_mode=classic\n"
                  "result=start\ntime=0\nprogress=0\ncontinue=0"});
    pipeline.Cleanup();
    EXPECT_TRUE(Events(true).empty()) << "the event lives for its frame only";
}

TEST_F(LevelEventsTest, StartReadsTheRecordButNeverItsTimeOrProgress) {
    // The time 1234 and the progress 0.5 must both come out as 0 in the start event, while number
    // 4, count 9 and loop 2 are taken over.
    FullRecord(4, 9, 2, 1234, 0.5f);
    StateEntity* second = contexts.state.CreateEntity();
    appState().transitionGame(true);
    second->transitionGame(true);  // two entities entered the state: still one event
    pipeline.Execute();
    EXPECT_EQ(Events(true),
              std::vector<std::string>{
                  "level_number=4\nlevel_name=dummy\nlevel_count=9\nlevel_diff=normal\n"
                  "level_loop=2\nlevel_random=False\nlevel_type=normal\ngame_mode=classic\n"
                  "result=start\ntime=0\nprogress=0\ncontinue=0"});
}

TEST_F(LevelEventsTest, NoRecordNoEvent) {
    // A start and a finish are asked for in the same frame, so neither kind may be made without a
    // player record.
    appState().transitionGame(true);
    appState().transitionVictory(true);
    pipeline.Execute();
    EXPECT_TRUE(Events(true).empty());
    EXPECT_TRUE(Events(false).empty());
}

TEST_F(LevelEventsTest, WonAndLostReadTheWholeRecord) {
    FullRecord(5, 11, 3, 62, 0.45f);
    appState().transitionVictory(true);
    pipeline.Execute();
    // Cleanup drops the win event, so the list read after the defeat holds the lost one alone.
    pipeline.Cleanup();
    appState().transitionDefeat(true);
    pipeline.Execute();
    EXPECT_EQ(Events(false),
              std::vector<std::string>{
                  "level_number=5\nlevel_name=dummy\nlevel_count=11\nlevel_diff=normal\n"
                  "level_loop=3\nlevel_random=False\nlevel_type=normal\ngame_mode=classic\n"
                  "result=loose\ntime=62\nprogress=45\ncontinue=0"});
}

TEST_F(LevelEventsTest, AFinishFromARecordWithoutSomePartsTakesDefaultsInsteadOfFailing) {
    contexts.game.isStaticCurrentPlayerData(true);
    // Only the count is set: 6 has to come from the record, and number 1, loop 1, time 0 and
    // progress 0 from the defaults.
    contexts.game.currentPlayerDataEntity()->AddPlayerGameLevelCount(6);
    appState().transitionVictory(true);
    ASSERT_NO_THROW(pipeline.Execute());
    EXPECT_EQ(Events(false),
              std::vector<std::string>{
                  "level_number=1\nlevel_name=dummy\nlevel_count=6\nlevel_diff=normal\n"
                  "level_loop=1\nlevel_random=False\nlevel_type=normal\ngame_mode=classic\n"
                  "result=win\ntime=0\nprogress=0\ncontinue=0"});
}

// A recorded progress and the whole percent that the finish event must report for it.
struct ProgressCase {
    const char* name;
    float progress;
    int percent;
};

// GoogleTest finds this overload by argument lookup and shows the case's name in place of its raw
// bytes.
void PrintTo(const ProgressCase& c, std::ostream* os) {
    *os << c.name;
}

class ProgressPercentTest : public LevelEventsTest,
                            public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressPercentTest, WonLevelReportsProgressInWholePercent) {
    FullRecord(1, 1, 1, 0, GetParam().progress);
    appState().transitionVictory(true);
    pipeline.Execute();
    const std::vector<std::string> events = Events(false);
    ASSERT_EQ(events.size(), 1u);
    // The line end after the number makes the match exact: an expected 4 would not be found in a
    // reported 45.
    EXPECT_NE(events[0].find("\nprogress=" + std::to_string(GetParam().percent) + "\n"),
              std::string::npos)
        << events[0];
}

// These are the edges of the conversion. 0.999 gives 99, so the percent is cut and not rounded up,
// yet 0.45, which as a float lies slightly below 0.45, must still give 45 and not 44. NaN gives 0.
// 1e30 stops at the largest int, because casting a float beyond the int range is undefined in C++.
INSTANTIATE_TEST_SUITE_P(Cases, ProgressPercentTest,
                         ::testing::Values(ProgressCase{"JustBelowOneGives99", 0.999f, 99},
                                           ProgressCase{"OneGives100", 1.0f, 100},
                                           ProgressCase{"PointFortyFiveGives45", 0.45f, 45},
                                           ProgressCase{"ZeroGivesZero", 0.0f, 0},
                                           ProgressCase{"NotANumberGivesZero",
                                                        std::numeric_limits<float>::quiet_NaN(), 0},
                                           ProgressCase{"HugeIsCappedNotUndefined", 1e30f,
                                                        2147483647}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelEventsTest, FocusLossAndPauseInOneFrameGiveTwoEventsGoneAfterCleanup) {
    Core::AppEvents::AppFocus.Raise(false);
    Core::AppEvents::AppPause.Raise(true);
    int focus = 0;
    int pause = 0;
    // Raising a signal makes its entity at once, so both events are already there before Execute
    // has run.
    for (ecs::Entity* e : contexts.analytic.entities()) {
        auto* entity = static_cast<AnalyticEntity*>(e);
        if (entity->hasApplicationFocusEvent()) {
            ++focus;
            EXPECT_FALSE(entity->applicationFocusEvent()->value);
        }
        if (entity->hasApplicationPauseEvent()) {
            ++pause;
            EXPECT_TRUE(entity->applicationPauseEvent()->value);
        }
    }
    EXPECT_EQ(focus, 1);
    EXPECT_EQ(pause, 1);
    pipeline.Execute();
    pipeline.Cleanup();
    EXPECT_EQ(contexts.analytic.count(), 0);
}

// The subscriptions last as long as the systems: once the inner block has destroyed the pipeline,
// raising the same events must add nothing, and the count stays at 1.
TEST(FocusSubscription, EndsWithItsPipeline) {
    Contexts contexts;
    {
        ecs::Systems pipeline;
        pipeline.Add(std::make_unique<Core::Analytics::AnalyticSystems>(
            contexts.analytic, contexts.game, contexts.state));
        pipeline.Initialize();
        pipeline.Initialize();  // a second initialise subscribes nothing more
        Core::AppEvents::AppFocus.Raise(true);
        // A doubled subscription would have made 2 entities from the single Raise.
        EXPECT_EQ(contexts.analytic.count(), 1);
    }
    Core::AppEvents::AppFocus.Raise(true);
    Core::AppEvents::AppPause.Raise(true);
    EXPECT_EQ(contexts.analytic.count(), 1);
}

}  // namespace
