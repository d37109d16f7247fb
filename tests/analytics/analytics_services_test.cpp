/*
 * Follows the analytics services from a raised state transition to the logged text. In the
 * delivery tests a transition flag makes the analytics group create an event, the publisher's
 * listeners behind it turn that event into one log entry within the same Execute, and the cleanup
 * systems end the frame. The other tests build single services or systems and look at what they
 * register, log or answer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ecs/systems.h"
#include "generated/cleanup_systems.h"
#include "generated/contexts.h"
#include "log_lines.h"
#include "src/analytics/analytic_systems.h"
#include "src/analytics/analytics_adapters.h"
#include "src/analytics/analytics_service_systems.h"
#include "src/analytics/beacon_analytic_events.h"

using analytics_test::LogLines;

namespace {

// A final newline adds no empty entry, so twelve lines count as twelve with or without one.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The analytics group with the publisher's service right behind it, as the game places them.
class PallixDeliveryTest : public ::testing::Test {
protected:
    PallixDeliveryTest() {
        // Order matters: the listeners must run after the group that raises the events, and the
        // cleanup last, or an event would miss its listener within the frame.
        pipeline.Add(std::make_unique<Core::Analytics::AnalyticSystems>(
            contexts.analytic, contexts.game, contexts.state));
        pipeline.Add(std::make_unique<Core::Analytics::InitializePallixSystem>(contexts.analytic));
        pipeline.Add(std::make_unique<Core::Analytics::PallixGameLevelStartEventListenerSystem>(
            contexts.analytic));
        pipeline.Add(std::make_unique<Core::Analytics::PallixGameLevelFinishEventListenerSystem>(
            contexts.analytic));
        pipeline.Add(std::make_unique<AnalyticCleanupSystems>(contexts));
        pipeline.Add(std::make_unique<StateCleanupSystems>(contexts));
        contexts.state.isStaticAppState(true);
        contexts.game.isStaticCurrentPlayerData(true);
        GameEntity* record = contexts.game.currentPlayerDataEntity();
        // The expected log texts below repeat these values, because the level events are filled
        // from this record.
        record->AddPlayerCurrentGameLevel(2);
        record->AddPlayerGameLevelCount(8);
        record->AddPlayerGameLevelLoop(1);
        record->AddPlayerGameLevelPlayTime(30);
        record->AddPlayerGameLevelProgress(0.999f);
    }

    LogLines log;  // before the pipeline: the pipeline may log as it goes
    Contexts contexts;
    ecs::Systems pipeline;
};

TEST_F(PallixDeliveryTest, StartUpLogsSuccessAndALevelStartIsOneEntryOfTwelveLines) {
    pipeline.Initialize();
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"InitializePallixSystem successful"});

    contexts.state.appStateEntity()->transitionGame(true);
    pipeline.Execute();
    // Delivered and consumed before the end-of-frame cleanup.
    int events = 0;
    for (ecs::Entity* e : contexts.analytic.entities()) {
        events += static_cast<AnalyticEntity*>(e)->isGameLevelStart() ? 1 : 0;
    }
    EXPECT_EQ(events, 0);

    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[1].type, engine::LogType::Log);
    // A start reports time=0 and progress=0 although the record holds 30 and 0.999.
    EXPECT_EQ(SplitLines(log.lines[1].message),
              (std::vector<std::string>{"level_number=2", "level_name=dummy", "level_count=8",
                                        "level_diff=normal", "level_loop=1", "level_random=False",
                                        "level_type=normal", "game_mode=classic", "result=start",
                                        "time=0", "progress=0", "continue=0"}));
    pipeline.Cleanup();
}

TEST_F(PallixDeliveryTest, AWonLevelIsDeliveredWithItsFinishParameters) {
    pipeline.Initialize();
    contexts.state.appStateEntity()->transitionVictory(true);
    pipeline.Execute();
    pipeline.Cleanup();
    ASSERT_EQ(log.lines.size(), 2u);
    // A finish takes its time from the recorded play time, 30, and its progress as a whole
    // percentage: 0.999 gives 99, cut down rather than rounded to 100.
    EXPECT_EQ(log.lines[1].message,
              "level_number=2\nlevel_name=dummy\nlevel_count=8\nlevel_diff=normal\nlevel_loop=1\n"
              "level_random=False\nlevel_type=normal\ngame_mode=classic\nresult=win\ntime=30\n"
              "progress=99\ncontinue=0");
}

TEST_F(PallixDeliveryTest, WithoutTheServiceTheEventsAreLeftToTheCleanup) {
    pipeline.Initialize();
    // Removed after Initialize, so the listeners stay in the pipeline and meet an event with no
    // service to send it to.
    contexts.analytic.RemovePallixService();
    contexts.state.appStateEntity()->transitionGame(true);
    ASSERT_NO_THROW(pipeline.Execute());
    // The event is still there after Execute; Cleanup is what destroys it.
    EXPECT_EQ(contexts.analytic.count(), 1);
    pipeline.Cleanup();
    EXPECT_EQ(contexts.analytic.count(), 0);
}

TEST(AnalyticsServices, BeaconIsReadyBeforeTheFirstExecuteAndCircleNeverAnswers) {
    LogLines log;
    Contexts contexts;
    ecs::Systems pipeline;
    pipeline.Add(std::make_unique<Core::Analytics::InitializeBeaconSystem>(&contexts.analytic));
    pipeline.Add(
        std::make_unique<Core::Analytics::InitializingBeaconCompleteSystem>(contexts.analytic));
    pipeline.Add(std::make_unique<Core::Analytics::InitializeCircleSystem>(&contexts.analytic));
    // Initialize alone must finish the beacon set-up, since nothing has executed yet when the flag
    // is checked.
    pipeline.Initialize();
    ASSERT_TRUE(contexts.analytic.hasBeaconService());
    EXPECT_TRUE(contexts.analytic.beaconServiceEntity()->isBeaconServiceInitialized());
    EXPECT_TRUE(contexts.analytic.hasCircleService());
    pipeline.Execute();
    EXPECT_TRUE(log.lines.empty());
}

TEST(AnalyticsServices, BuiltWithoutAContextTheySetNothing) {
    Contexts contexts;
    // Both systems accept a null context, and their Initialize must then do nothing rather than
    // dereference it.
    Core::Analytics::InitializeCircleSystem circle(nullptr);
    Core::Analytics::InitializeBeaconSystem beacon(nullptr);
    circle.Initialize();
    beacon.Initialize();
    EXPECT_EQ(contexts.analytic.count(), 0);
}

TEST(AnalyticsServices, TheContextForgetsAServiceWhoseSystemIsGone) {
    Contexts contexts;
    {
        // Construction alone registers the service, without Initialize. Leaving the inner scope
        // destroys the system, which must withdraw the service so that the context does not go on
        // offering one that is gone.
        Core::Analytics::InitializePallixSystem pallix(contexts.analytic);
        EXPECT_TRUE(contexts.analytic.hasPallixService());
    }
    EXPECT_FALSE(contexts.analytic.hasPallixService());
}

TEST(AnalyticsServices, TallyLogsEventsButNeverAnswersInitialize) {
    LogLines log;
    Adapters::TallyAnalytics::Tally tally;
    bool answered = false;
    // Both callbacks set the same flag, so neither success nor failure may be reported.
    tally.Initialize([&] { answered = true; }, [&](const std::string&) { answered = true; });
    tally.GameLevelFinish(
        Adapters::EventGameLevelParameters(1, "a", 2, "b", 3, true, "c", "d", "loose", 4, 5, 6));
    EXPECT_FALSE(answered);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(SplitLines(log.lines[0].message).size(), 12u);
    // The result is the ninth constructor argument and the ninth of the twelve lines, hence index
    // 8.
    EXPECT_EQ(SplitLines(log.lines[0].message)[8], "result=loose");
}

TEST(BeaconAnalyticEvents, WriteTheEventWithItsLevelInOrange) {
    LogLines log;
    // Called without any service or context set up; each call logs one entry directly.
    Adapters::BeaconAnalytics::BeaconAnalyticEvents::GameStart(3);
    Adapters::BeaconAnalytics::BeaconAnalyticEvents::GameEnd(12);
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{
                  "<color=orange>BeaconAnalyticEvents.Event [Game_Start] Parameter Game_Level=[3]"
                  "</color>",
                  "<color=orange>BeaconAnalyticEvents.Event [Game_End] Parameter Game_Level=[12]"
                  "</color>"}));
}

}  // namespace
