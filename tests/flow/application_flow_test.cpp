/*
 * Drives the application flow frame by frame and checks which transitions are announced, what the
 * player record holds and what text reaches the preferences. Keys enter through Frame, while
 * requests without a key are set on the state entity from the button hook in the middle of a
 * frame. The order of the groups decides when an effect shows: in the frame of the request, in the
 * next one, or later still for a save that follows such a late change. Tests about later behaviour
 * call Start first, so that start-up's own announcement and save are already behind them.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/preferences.h"
#include "engine/gui/gui.h"
#include "tests/flow/flow_pipeline.h"

namespace {

using engine::KeyCode;
using flowtest::FlowPipeline;
using Strings = std::vector<std::string>;

class ApplicationFlow : public ::testing::Test {
protected:
    // The members are built before this body runs, but the pipeline initialises only in its first
    // Frame, so the in-memory store is in place before start-up saves anything.
    ApplicationFlow() { engine::Preferences::UseMemory(); }
    ~ApplicationFlow() override { engine::Preferences::UseMemory(); }

    // Past start-up: the record is loaded and the main menu was announced.
    void Start() {
        // Two frames are needed: the first announces the main menu and asks for a save of the
        // defaults, the second carries that save out.
        game.Frame();
        game.Frame();
    }

    // Declared before the pipeline, so it listens while the pipeline is built and until it has
    // been destroyed.
    flowtest::LogLines log;
    FlowPipeline game;
};

// No frame runs here, so building the pipeline must be enough to create these entities. The single
// component on the state entity is also the baseline to which the transition tests expect it to
// return.
TEST_F(ApplicationFlow, BuildingCreatesTheBareRunWideEntities) {
    ASSERT_NE(game.contexts.state.appStateEntity(), nullptr);
    ASSERT_NE(game.contexts.game.currentGameEntity(), nullptr);
    EXPECT_EQ(game.appState().componentCount(), 1);
    EXPECT_EQ(game.contexts.game.currentGameEntity()->componentCount(), 1);
    EXPECT_NE(game.contexts.game.currentPlayerDataEntity(), nullptr);
}

TEST_F(ApplicationFlow, WithoutAUiRootTheGameSaysSoOnceAndRunsOn) {
    Start();
    game.Frame({KeyCode::Alpha1});
    game.Frame({KeyCode::Alpha2});
    // Start and both keys pass several points that could report the missing root, so a count of 1
    // shows that the message is not repeated. The level index going from 0 to 1 shows that the win
    // was still handled.
    int said = 0;
    for (const std::string& message : log.Messages()) {
        said += message ==
                "<color=#FFFFFF><color=#D00000>UiRootSchema not found on scene</color></color>";
    }
    EXPECT_EQ(said, 1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    EXPECT_EQ(game.levelIndex(), 1);
}

TEST_F(ApplicationFlow, FirstFrameLoadsNothingAndReachesTheMainMenuThenSavesTheDefaults) {
    game.Frame();
    EXPECT_EQ(game.transitions.seen, Strings{"MainMenu"});
    EXPECT_EQ(game.stored(), "") << "the save is carried out by the storage group next frame";
    game.Frame();
    // Empty because Frame clears the recorder before it runs the systems; a second announcement
    // would show up here.
    EXPECT_EQ(game.transitions.seen, Strings{});
    EXPECT_EQ(
        game.stored(),
        R"({"Core.PlayerData.PlayerCurrentGameLevelComponent":0,)"
        R"("Core.PlayerData.PlayerGameLevelCountComponent":0,)"
        R"("Core.PlayerData.PlayerMoneyComponent":0,"Core.PlayerData.PlayerTotalScoreComponent":0})");
}

// One press takes three frames to settle: the level starts in the first, the count goes from 0 to
// 1 in the second, and the stored text follows in the third.
TEST_F(ApplicationFlow, KeyOneStartsTheLevelInItsFrameAndCountsTheStartInTheNext) {
    Start();
    game.Frame({KeyCode::Alpha1});
    EXPECT_EQ(game.transitions.seen, Strings{"Game"});
    EXPECT_TRUE(game.gameStarted()) << "the transition group runs after the key group";
    EXPECT_EQ(game.levelCount(), 0) << "the player-data group runs before the transitions";
    EXPECT_FALSE(game.appState().transitionGame()) << "one-frame flag";

    game.Frame();
    EXPECT_EQ(game.levelCount(), 1);
    EXPECT_NE(game.stored().find(R"("Core.PlayerData.PlayerGameLevelCountComponent":0)"),
              std::string::npos)
        << "the storage group runs first, so the save waits a frame";
    game.Frame();
    EXPECT_NE(game.stored().find(R"("Core.PlayerData.PlayerGameLevelCountComponent":1)"),
              std::string::npos);
}

struct TransitionCase {
    const char* name;
    // The parameter type picks the overload that sets the flag, not the one without arguments that
    // reads it.
    void (StateEntity::*request)(bool);
    bool startedBefore;
    bool startedAfter;
    Strings announced;  // in the State event group's order
    int loadRequests;
};

void PrintTo(const TransitionCase& c, std::ostream* os) {
    *os << c.name;
}

// Restart and CompleteLevel each raise MainMenu as a second flag. The lists give the order of
// telling, not of cause, which is why MainMenu stands before Restart but after CompleteLevel.
const TransitionCase kTransitions[] = {
    {"Game", &StateEntity::transitionGame, false, true, {"Game"}, 0},
    {"VictoryEndsPlay", &StateEntity::transitionVictory, true, false, {"Victory"}, 0},
    {"DefeatEndsPlay", &StateEntity::transitionDefeat, true, false, {"Defeat"}, 0},
    {"VictoryWithoutPlay", &StateEntity::transitionVictory, false, false, {"Victory"}, 0},
    {"RestartKeepsPlayAndShowsTheMenu",
     &StateEntity::transitionRestart,
     true,
     true,
     {"MainMenu", "Restart"},
     0},
    {"CompleteRequestsOneLevelAndShowsTheMenu",
     &StateEntity::transitionCompleteLevel,
     false,
     false,
     {"CompleteLevel", "MainMenu"},
     1},
    {"MainMenuAlone", &StateEntity::transitionMainMenu, true, true, {"MainMenu"}, 0},
};

class Transition : public ApplicationFlow, public ::testing::WithParamInterface<TransitionCase> {};

// The request comes from the button group's place, so every reaction of the transition group
// happens in the same frame.
TEST_P(Transition, ReactsInTheFrameOfTheRequest) {
    const TransitionCase& c = GetParam();
    Start();
    // Written directly and not through a Game transition, so the flag under test is the only one
    // that can act in the frame.
    game.contexts.game.currentGameEntity()->isGameStarted(c.startedBefore);
    game.buttons->action = [&] { (game.appState().*c.request)(true); };
    game.Frame();
    game.buttons->action = nullptr;
    EXPECT_EQ(game.gameStarted(), c.startedAfter);
    EXPECT_EQ(game.transitions.seen, c.announced);
    EXPECT_EQ(game.loadNextLevelRequests(), c.loadRequests);
    EXPECT_EQ(game.appState().componentCount(), 1) << "every transition flag is gone";
}

INSTANTIATE_TEST_SUITE_P(Flags, Transition, ::testing::ValuesIn(kTransitions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApplicationFlow, RestartDuringPlayKeepsTheLevelAndALaterStartIsNotCountedAgain) {
    Start();
    game.record().ReplacePlayerCurrentGameLevel(4);
    game.Frame({KeyCode::Alpha1});
    game.Frame();
    ASSERT_EQ(game.levelCount(), 1);

    // Five frames of 1/60 s and this wait put the restart at about 2.58 s. The start was noted as
    // second 0, so the play time comes out as 2.
    game.Wait(2.5);
    game.buttons->action = [&] { game.appState().transitionRestart(true); };
    game.Frame();
    // Cleared so that the frames that follow do not request the restart again.
    game.buttons->action = nullptr;
    EXPECT_TRUE(game.gameStarted());
    EXPECT_EQ(game.levelIndex(), 4);
    EXPECT_EQ(game.record().playerGameLevelPlayTime()->value, 2)
        << "seconds of the abandoned attempt, from the whole second of its start";

    game.Frame({KeyCode::Alpha1});
    game.Frame();
    game.Frame();
    EXPECT_EQ(game.levelCount(), 1) << "GameStarted was never removed, so it is not added again";
    EXPECT_EQ(game.levelIndex(), 4);
}

TEST_F(ApplicationFlow, RestartTellsTheLevelListenersAgain) {
    struct Listener : IPlayerCurrentGameLevelListener {
        Strings heard;
        void OnPlayerCurrentGameLevel(GameEntity&, int value) override {
            heard.push_back(std::to_string(value));
        }
    } listener;
    Start();
    game.record().ReplacePlayerCurrentGameLevel(3);
    // Lets the announcement of the replacement itself go by before the listener joins, so what it
    // hears comes from the restart alone, although the value stays 3.
    game.Frame();
    game.record().AddPlayerCurrentGameLevelListener(&listener);
    game.buttons->action = [&] { game.appState().transitionRestart(true); };
    game.Frame();
    EXPECT_EQ(listener.heard, Strings{"3"});
}

TEST_F(ApplicationFlow, KeyTwoWinsEvenWithoutALevelAndSavesTheNextIndex) {
    Start();
    game.Frame({KeyCode::Alpha2});
    EXPECT_EQ(game.transitions.seen, Strings{"Victory"});
    EXPECT_FALSE(game.gameStarted());
    EXPECT_EQ(game.levelIndex(), 1) << "the player-data group sees Victory in its frame";
    // Victory raises the index in the frame of the key, so one more frame is enough for the save.
    // A counted start needs two, because its count changes a frame later.
    game.Frame();
    EXPECT_NE(game.stored().find(R"("Core.PlayerData.PlayerCurrentGameLevelComponent":1)"),
              std::string::npos);
}

TEST_F(ApplicationFlow, DefeatMeasuresTheAttemptAndSavesNothing) {
    Start();
    game.Frame({KeyCode::Alpha1});
    // The first of these frames counts the start and the second stores it. The text taken next is
    // therefore settled, and a later difference could only come from the defeat.
    game.Frame();
    game.Frame();
    const std::string saved = game.stored();
    // With six frames of 1/60 s the defeat falls at about 7.6 s; measured from second 0 that gives
    // 7.
    game.Wait(7.5);
    game.Frame({KeyCode::Alpha3});
    EXPECT_EQ(game.transitions.seen, Strings{"Defeat"});
    EXPECT_FALSE(game.gameStarted());
    EXPECT_EQ(game.record().playerGameLevelPlayTime()->value, 7);
    // Two frames would be enough for even a late change to reach the store.
    game.Frame();
    game.Frame();
    EXPECT_EQ(game.stored(), saved);
}

struct CountCase {
    const char* name;
    int before;
    int after;
};

void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.name;
}

// The highest count reached is 2147483645; from there and from anything above it the next start
// gives 0. A plain remainder by 2147483646 would not do, since a stored 2147483646 would then
// become 1, and adding one to 2147483647 would overflow.
const CountCase kCounts[] = {
    {"FromZero", 0, 1},
    {"Ordinary", 41, 42},
    {"JustBelowTheWrap", 2147483644, 2147483645},
    {"AtTheWrap", 2147483645, 0},
    {"StoredAboveTheWrap", 2147483646, 0},
    {"StoredLargest", 2147483647, 0},
};

class LevelCount : public ApplicationFlow, public ::testing::WithParamInterface<CountCase> {};

TEST_P(LevelCount, StartCountsAndWrapsBeforeTheLargestInt) {
    Start();
    game.record().ReplacePlayerGameLevelCount(GetParam().before);
    game.Frame({KeyCode::Alpha1});
    // The count follows the key by one frame, as the player-data group has already run when the
    // level starts.
    game.Frame();
    EXPECT_EQ(game.levelCount(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Counts, LevelCount, ::testing::ValuesIn(kCounts),
                         [](const auto& info) { return std::string(info.param.name); });

// The index stops at the largest int, where one more would overflow, whereas the start count goes
// back to 0.
TEST_F(ApplicationFlow, WinAtTheLargestIndexStaysThere) {
    Start();
    game.record().ReplacePlayerCurrentGameLevel(2147483647);
    game.Frame({KeyCode::Alpha2});
    EXPECT_EQ(game.levelIndex(), 2147483647);
}

TEST_F(ApplicationFlow, StartResetsProgressAndNotesTheWholeSecond) {
    Start();
    game.record().ReplacePlayerGameLevelProgress(0.75f);
    // The key's frame is then at about 12.95 s, so the expected 12 shows that the time is cut to
    // the whole second and not rounded.
    game.Wait(12.9);
    game.Frame({KeyCode::Alpha1});
    game.Frame();
    EXPECT_EQ(game.record().playerGameLevelProgress()->value, 0.0f);
    EXPECT_EQ(game.record().playerGameLevelPlayTime()->value, 12);
}

// Keys are read by a group that runs before the storage group: their transitions still reach
// every later group in the same frame.
TEST_F(ApplicationFlow, HeldKeySetsItsFlagOnlyInTheFrameItWentDown) {
    Start();
    game.Frame({KeyCode::Alpha3});
    EXPECT_EQ(game.transitions.seen, Strings{"Defeat"});
    game.Frame();  // still held: no new key event
    EXPECT_EQ(game.transitions.seen, Strings{});
}

TEST_F(ApplicationFlow, KeysOneAndThreeTogetherSetGameThenDefeat) {
    // One listener serves both groups, so the component index tells which flag was added and the
    // list keeps their common order.
    struct Order : ecs::IGroupListener {
        Strings added;
        void OnEntityAdded(ecs::Group&, ecs::Entity&, int index, ecs::IComponent*) override {
            added.push_back(StateComponentsLookup::componentNames[index]);
        }
        void OnEntityRemoved(ecs::Group&, ecs::Entity&, int, ecs::IComponent*) override {}
    } order;
    Start();
    ecs::Group& game1 = game.contexts.state.GetGroup(StateMatcher::Game());
    ecs::Group& defeat = game.contexts.state.GetGroup(StateMatcher::Defeat());
    game1.AddListener(&order);
    defeat.AddListener(&order);
    // Key three is passed first on purpose: Game still comes first, so the order is that of the
    // input system and not that of the key events. The listener is local and is taken off both
    // groups before it goes.
    game.Frame({KeyCode::Alpha3, KeyCode::Alpha1});
    game1.RemoveListener(&order);
    defeat.RemoveListener(&order);
    EXPECT_EQ(order.added, (Strings{"Game", "Defeat"}));
    EXPECT_FALSE(game.gameStarted()) << "Defeat's reaction runs after Game's";
}

TEST_F(ApplicationFlow, KeysTypedIntoAFocusedTextFieldAreNoShortcuts) {
    Start();
    engine::Gui::FocusControl("ifield");  // the console's line has the keyboard
    game.Frame({KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3});
    EXPECT_EQ(game.transitions.seen, Strings{});
    // Focus is shared by the whole process, so it is given up both for the second half of this
    // test and for the tests after it.
    engine::Gui::FocusControl("");
    game.Frame({KeyCode::Alpha2});
    EXPECT_EQ(game.transitions.seen, Strings{"Victory"});
}

TEST_F(ApplicationFlow, OtherKeysSetNothing) {
    Start();
    // Includes the direct neighbours of the three shortcut keys, 0 and 4.
    game.Frame({KeyCode::Alpha0, KeyCode::Alpha4, KeyCode::Alpha9});
    EXPECT_EQ(game.transitions.seen, Strings{});
}

}  // namespace
