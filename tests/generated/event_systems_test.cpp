/*
 * Checks how a component change on an entity reaches the listeners registered for it. A test
 * registers recording listeners, changes a component, runs Execute and compares what was recorded;
 * the call comes from Execute, not from the change itself. One kind of event goes to the listeners
 * held by the changed entity, the "Any" kind to listeners held by other entities of the same
 * context. Systems tested alone are activated before the first change, while the tests at the end
 * drive whole groups and look at the order of calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "generated/cleanup_systems.h"
#include "generated/contexts.h"
#include "generated/event_systems.h"

namespace {

// Records the entity's address and the value of each call. The hook lets a test change listener
// lists or components in the middle of a pass, while Execute is still on the stack.
struct MoneyListener : IPlayerMoneyListener {
    std::vector<std::pair<GameEntity*, int>> calls;
    // Empty unless a test sets it; calling an empty std::function would throw, hence the check
    // before the call.
    std::function<void(GameEntity&)> whileCalled;
    void OnPlayerMoney(GameEntity& entity, int value) override {
        calls.emplace_back(&entity, value);
        if (whileCalled) {
            whileCalled(entity);
        }
    }
};

// Throws on each call, to show what a failing listener does to the rest of the pass and to the run
// after it.
struct ThrowingMoneyListener : IPlayerMoneyListener {
    void OnPlayerMoney(GameEntity&, int) override { throw std::runtime_error("listener failed"); }
};

// The order of the members matters: contexts must be built before the system and the entity that
// use it. The listener goes first at teardown while the entity may still hold its address, so no
// Execute may run after the test body.
class SelfEvents : public ::testing::Test {
protected:
    // Runs after the member initializers, so the entity exists by now but has no component yet.
    // The changes made in a test body thus come after activation.
    SelfEvents() { system.Activate(); }

    Contexts contexts;
    PlayerMoneyEventSystem system{contexts};
    GameEntity* entity = contexts.game.CreateEntity();
    MoneyListener listener;
};

TEST_F(SelfEvents, AdditionCallsTheEntitysListenersWithTheValue) {
    entity->AddPlayerMoneyListener(&listener);
    entity->AddPlayerMoney(5);
    system.Execute();
    ASSERT_EQ(listener.calls.size(), 1u);
    // Comparing the pair checks both the identity of the entity, by address, and the value.
    EXPECT_EQ(listener.calls[0], std::make_pair(entity, 5));
}

// The value is the one the entity has when Execute runs, not the one it had at each change.
// Replace also works on an entity without the component: 1 is added, 2 takes its place, and one
// call with 2 follows.
TEST_F(SelfEvents, ReplacedTwiceBeforeTheRunGivesOneCallWithTheLastValue) {
    entity->AddPlayerMoneyListener(&listener);
    entity->ReplacePlayerMoney(1);
    entity->ReplacePlayerMoney(2);
    system.Execute();
    ASSERT_EQ(listener.calls.size(), 1u);
    EXPECT_EQ(listener.calls[0].second, 2);
}

// The state at Execute decides: the component was added and is gone again, so there is no value to
// report.
TEST_F(SelfEvents, RemovedBeforeTheRunGivesNoCall) {
    entity->AddPlayerMoneyListener(&listener);
    entity->AddPlayerMoney(1);
    entity->RemovePlayerMoney();
    system.Execute();
    EXPECT_TRUE(listener.calls.empty());
}

// The entity changed but has no listener component, so the system must look for one before reading
// its list.
TEST_F(SelfEvents, EntityWithoutListenersIsSkippedQuietly) {
    entity->AddPlayerMoney(1);
    EXPECT_NO_THROW(system.Execute());
}

TEST_F(SelfEvents, ListenersOfOtherEntitiesAreNotCalled) {
    GameEntity* other = contexts.game.CreateEntity();
    other->AddPlayerMoneyListener(&listener);
    entity->AddPlayerMoney(1);
    system.Execute();
    EXPECT_TRUE(listener.calls.empty());
}

// A pass keeps to the listeners it started with, even if the list grows meanwhile. The first
// Execute gives listener the value 1 and late nothing; the second gives 2 to both, so listener
// ends with two calls and late with one.
TEST_F(SelfEvents, ListenerRegisteredDuringACallHearsOnlyTheNextEvent) {
    MoneyListener late;
    bool registered = false;
    listener.whileCalled = [&](GameEntity& e) {
        // The hook runs again in the second pass; without this guard late would be registered a
        // second time.
        if (!registered) {
            registered = true;
            e.AddPlayerMoneyListener(&late);
        }
    };
    entity->AddPlayerMoneyListener(&listener);
    entity->AddPlayerMoney(1);
    system.Execute();
    EXPECT_TRUE(late.calls.empty());
    entity->ReplacePlayerMoney(2);
    system.Execute();
    ASSERT_EQ(late.calls.size(), 1u);
    EXPECT_EQ(late.calls[0].second, 2);
    EXPECT_EQ(listener.calls.size(), 2u);
}

// Removal during a pass takes effect from the next one: second hears the value 1, though it was
// removed just before its turn, but not the value 2. In the second pass the hook removes it once
// more, so removing an absent listener must do no harm.
TEST_F(SelfEvents, ListenerRemovedDuringACallIsStillCalledInThatPass) {
    MoneyListener second;
    listener.whileCalled = [&](GameEntity& e) { e.RemovePlayerMoneyListener(&second); };
    entity->AddPlayerMoneyListener(&listener);
    entity->AddPlayerMoneyListener(&second);
    entity->AddPlayerMoney(1);
    system.Execute();
    EXPECT_EQ(second.calls.size(), 1u);
    entity->ReplacePlayerMoney(2);
    system.Execute();
    EXPECT_EQ(second.calls.size(), 1u);
}

// The thrower has to be registered first, since listeners are called in order and listener would
// otherwise have recorded the 1 already. The exception leaves Execute and ends the pass. Once the
// thrower is removed, the system works again: listener's single call carries 2.
TEST_F(SelfEvents, ThrowingListenerStopsTheLaterOnesAndTheNextRunStartsClean) {
    ThrowingMoneyListener thrower;
    entity->AddPlayerMoneyListener(&thrower);
    entity->AddPlayerMoneyListener(&listener);
    entity->AddPlayerMoney(1);
    EXPECT_THROW(system.Execute(), std::runtime_error);
    EXPECT_TRUE(listener.calls.empty());
    entity->RemovePlayerMoneyListener(&thrower);
    entity->ReplacePlayerMoney(2);
    system.Execute();
    ASSERT_EQ(listener.calls.size(), 1u);
    EXPECT_EQ(listener.calls[0].second, 2);
}

// Both entities have changed when Execute starts, and the first one's listener takes the component
// from the second. The system must therefore check each entity when its turn comes, not once at
// the start. The test relies on entity being handled before other; in the opposite order
// otherListener would hear the 2.
TEST_F(SelfEvents, EntityWhoseComponentAnEarlierListenerRemovedIsSkipped) {
    GameEntity* other = contexts.game.CreateEntity();
    MoneyListener otherListener;
    listener.whileCalled = [&](GameEntity&) { other->RemovePlayerMoney(); };
    entity->AddPlayerMoneyListener(&listener);
    other->AddPlayerMoneyListener(&otherListener);
    entity->AddPlayerMoney(1);
    other->AddPlayerMoney(2);
    EXPECT_NO_THROW(system.Execute());
    EXPECT_EQ(listener.calls.size(), 1u);
    EXPECT_TRUE(otherListener.calls.empty());
}

// A flag carries no value, so the callback gets just the entity and counting is enough.
struct CompletedRecorder : ICompletedListener {
    int calls = 0;
    void OnCompleted(GameEntity&) override { ++calls; }
};

TEST(SelfFlagEvents, SettingTheFlagCallsTheListener) {
    Contexts contexts;
    CompletedEventSystem system(contexts);
    system.Activate();
    GameEntity* finish = contexts.game.CreateEntity();
    CompletedRecorder recorder;
    finish->AddCompletedListener(&recorder);
    finish->isCompleted(true);
    system.Execute();
    EXPECT_EQ(recorder.calls, 1);
    finish->isCompleted(true);  // already set: no new event
    system.Execute();
    EXPECT_EQ(recorder.calls, 1);
}

// Both interfaces name their method alike, and the overloads differ in the entity type. One object
// can thus listen in both contexts, and the first word of each record tells which overload ran.
struct EnabledRecorder : IGameSceneObjectEnabledListener, IUiSceneObjectEnabledListener {
    std::vector<std::string> calls;
    void OnSceneObjectEnabled(GameEntity&, bool value) override {
        calls.push_back(std::string("game ") + (value ? "on" : "off"));
    }
    void OnSceneObjectEnabled(UiEntity&, bool value) override {
        calls.push_back(std::string("ui ") + (value ? "on" : "off"));
    }
};

// The two contexts get opposite values, so an event delivered to the wrong one would show up as a
// wrong word. The order of the records follows from the two Execute calls.
TEST(SharedKindEvents, EachContextHasItsOwnEvent) {
    Contexts contexts;
    GameSceneObjectEnabledEventSystem gameSystem(contexts);
    UiSceneObjectEnabledEventSystem uiSystem(contexts);
    gameSystem.Activate();
    uiSystem.Activate();
    EnabledRecorder recorder;
    GameEntity* game = contexts.game.CreateEntity();
    UiEntity* ui = contexts.ui.CreateEntity();
    game->AddGameSceneObjectEnabledListener(&recorder);
    ui->AddUiSceneObjectEnabledListener(&recorder);
    game->AddSceneObjectEnabled(true);
    ui->AddSceneObjectEnabled(false);
    gameSystem.Execute();
    uiSystem.Execute();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"game on", "ui off"}));
}

// Keeps the entity passed in, which is the one that changed and not the one holding the listener.
struct GameStateRecorder : IAnyGameListener {
    std::vector<StateEntity*> calls;
    void OnAnyGame(StateEntity& entity) override { calls.push_back(&entity); }
};

// appState is the entity whose flag changes; the tests create separate entities to hold the
// listeners.
class AnyEvents : public ::testing::Test {
protected:
    AnyEvents() { system.Activate(); }

    Contexts contexts;
    AnyGameEventSystem system{contexts};
    StateEntity* appState = contexts.state.CreateEntity();
};

// Neither holder has the flag itself. Both listeners still get called, and with appState rather
// than their own holder.
TEST_F(AnyEvents, EveryListenerEntityIsCalledWithTheChangedEntity) {
    GameStateRecorder first;
    GameStateRecorder second;
    contexts.state.CreateEntity()->AddAnyGameListener(&first);
    contexts.state.CreateEntity()->AddAnyGameListener(&second);
    appState->transitionGame(true);
    system.Execute();
    EXPECT_EQ(first.calls, std::vector<StateEntity*>{appState});
    EXPECT_EQ(second.calls, std::vector<StateEntity*>{appState});
}

// As with values, the flag's state at Execute counts: set and cleared before the run leaves
// nothing to announce.
TEST_F(AnyEvents, FlagClearedBeforeTheRunGivesNoCall) {
    GameStateRecorder recorder;
    contexts.state.CreateEntity()->AddAnyGameListener(&recorder);
    appState->transitionGame(true);
    appState->transitionGame(false);
    system.Execute();
    EXPECT_TRUE(recorder.calls.empty());
}

// The hook takes no entity, because the tests capture the holders they want to change.
struct CallbackGameListener : IAnyGameListener {
    std::function<void()> whileCalled;
    int calls = 0;
    void OnAnyGame(StateEntity&) override {
        // Counted before the hook runs, so a hook that asks for calls == 1 is true during the
        // first call.
        ++calls;
        if (whileCalled) {
            whileCalled();
        }
    }
};

TEST_F(AnyEvents, ListenerRegisteredDuringACallHearsOnlyTheNextEvent) {
    CallbackGameListener first;
    CallbackGameListener late;
    StateEntity* holder = contexts.state.CreateEntity();
    first.whileCalled = [&] {
        // Registers late once, in the first pass; without the check the second pass would add it
        // again.
        if (first.calls == 1) {
            holder->AddAnyGameListener(&late);
        }
    };
    holder->AddAnyGameListener(&first);
    appState->transitionGame(true);
    system.Execute();
    EXPECT_EQ(late.calls, 0);
    // The flag is still set from the first round, and setting a set flag raises no event. It has
    // to be cleared before it can be set anew.
    appState->transitionGame(false);
    appState->transitionGame(true);
    system.Execute();
    EXPECT_EQ(late.calls, 1);
    EXPECT_EQ(first.calls, 2);
}

// Removing a holder's last listener removes its listener component too, so the holder is skipped
// when its turn comes. This differs from removing one listener of the list being walked, which is
// still called in that pass. The result depends on firstHolder being visited before secondHolder.
TEST_F(AnyEvents, HolderUnregisteredByAnEarlierListenerIsSkipped) {
    CallbackGameListener first;
    CallbackGameListener second;
    StateEntity* firstHolder = contexts.state.CreateEntity();
    StateEntity* secondHolder = contexts.state.CreateEntity();
    first.whileCalled = [&] { secondHolder->RemoveAnyGameListener(&second); };
    firstHolder->AddAnyGameListener(&first);
    secondHolder->AddAnyGameListener(&second);
    appState->transitionGame(true);
    EXPECT_NO_THROW(system.Execute());
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0);
}

// The change is picked up, but with no holder in the context the pass has nobody to call and must
// simply end.
TEST_F(AnyEvents, NoListenerEntitiesIsNoError) {
    appState->transitionGame(true);
    EXPECT_NO_THROW(system.Execute());
}

// Setting the flag twice makes one event, and the second Execute finds nothing new, so the record
// holds appState exactly once.
TEST_F(AnyEvents, FlagSetAgainBeforeTheRunGivesOneCall) {
    GameStateRecorder recorder;
    contexts.state.CreateEntity()->AddAnyGameListener(&recorder);
    appState->transitionGame(true);
    appState->transitionGame(true);
    system.Execute();
    system.Execute();
    EXPECT_EQ(recorder.calls, std::vector<StateEntity*>{appState});
}

struct VictoryRecorder : IAnyVictoryListener {
    int calls = 0;
    void OnAnyVictory(StateEntity&) override { ++calls; }
};

// Two holders with two listeners each: a list carried over from one holder to the next would call
// somebody twice, a list cut short would leave a count at 0. The flag sits on a third entity.
TEST(AnyVictoryEvents, EveryListenerOfEveryHolderIsCalledOnce) {
    Contexts contexts;
    AnyVictoryEventSystem system(contexts);
    system.Activate();
    VictoryRecorder listeners[4];
    StateEntity* firstHolder = contexts.state.CreateEntity();
    StateEntity* secondHolder = contexts.state.CreateEntity();
    firstHolder->AddAnyVictoryListener(&listeners[0]);
    firstHolder->AddAnyVictoryListener(&listeners[1]);
    secondHolder->AddAnyVictoryListener(&listeners[2]);
    secondHolder->AddAnyVictoryListener(&listeners[3]);
    contexts.state.CreateEntity()->transitionVictory(true);
    system.Execute();
    for (const auto& listener : listeners) {
        EXPECT_EQ(listener.calls, 1);
    }
}

struct ColorRecorder : IShapeColorListener {
    // Stored by value, because the callback gets a reference that need not outlive the call.
    std::vector<engine::Color> calls;
    void OnShapeColor(GameEntity&, const engine::Color& colorValue) override {
        calls.push_back(colorValue);
    }
};

TEST(ShapeColorEvents, ReplacingTheColourCallsTheListenerWithTheNewOne) {
    Contexts contexts;
    ShapeColorEventSystem system(contexts);
    system.Activate();
    ColorRecorder recorder;
    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    const engine::Color sky{0.0f, 0.5f, 1.0f, 1.0f};
    GameEntity* shape = contexts.game.CreateEntity();
    shape->AddShapeColorListener(&recorder);
    shape->AddShapeColor(red);
    // Run between the two changes on purpose: without it both would merge into one call with the
    // last colour, and red would never be heard.
    system.Execute();
    shape->ReplaceShapeColor(sky);
    system.Execute();
    EXPECT_EQ(recorder.calls, (std::vector<engine::Color>{red, sky}));
}

// Records every state event it hears, in order.
struct AllStatesRecorder : IAnyCompleteLevelListener,
                           IAnyDefeatListener,
                           IAnyGameListener,
                           IAnyLoadingListener,
                           IAnyMainMenuListener,
                           IAnyRestartListener,
                           IAnyVictoryListener {
    // One list for all the callbacks, so the order across different events can be compared.
    std::vector<std::string> calls;
    void OnAnyCompleteLevel(StateEntity&) override { calls.push_back("CompleteLevel"); }
    void OnAnyDefeat(StateEntity&) override { calls.push_back("Defeat"); }
    void OnAnyGame(StateEntity&) override { calls.push_back("Game"); }
    void OnAnyLoading(StateEntity&) override { calls.push_back("Loading"); }
    void OnAnyMainMenu(StateEntity&) override { calls.push_back("MainMenu"); }
    void OnAnyRestart(StateEntity&) override { calls.push_back("Restart"); }
    void OnAnyVictory(StateEntity&) override { calls.push_back("Victory"); }
};

TEST(EventGroups, StateEventsRunInGroupOrderAndAreHeardOnceAFrame) {
    Contexts contexts;
    // Both groups are built before the first change, and the test calls no Activate on them.
    StateEventSystems events(contexts);
    StateCleanupSystems cleanup(contexts);
    AllStatesRecorder recorder;
    StateEntity* holder = contexts.state.CreateEntity();
    holder->AddAnyCompleteLevelListener(&recorder);
    holder->AddAnyDefeatListener(&recorder);
    holder->AddAnyGameListener(&recorder);
    holder->AddAnyLoadingListener(&recorder);
    holder->AddAnyMainMenuListener(&recorder);
    holder->AddAnyRestartListener(&recorder);
    holder->AddAnyVictoryListener(&recorder);
    // Setting the unique flag through the context creates the entity that the next line fetches.
    contexts.state.isStaticAppState(true);
    StateEntity* appState = contexts.state.appStateEntity();
    // Set in another order than the group's, to show that the group decides.
    appState->transitionVictory(true);
    appState->transitionGame(true);
    appState->transitionLoading(true);
    appState->transitionCompleteLevel(true);
    appState->transitionMainMenu(true);
    appState->transitionDefeat(true);
    appState->transitionRestart(true);
    events.Execute();
    // Clears the transition flags after the listeners have been called, so each state is heard in
    // one frame only. Cleaning up before the events would leave nothing to announce.
    cleanup.Cleanup();
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"CompleteLevel", "Defeat", "Game", "Loading", "MainMenu",
                                        "Restart", "Victory"}));
    EXPECT_FALSE(appState->transitionGame());
    // A second frame without new transitions: the cleared flags give no calls, so the count stays
    // at the 7 of the first frame.
    events.Execute();
    EXPECT_EQ(recorder.calls.size(), 7u);
}

// Writes a word and one number for each event, so that three different value types fit into one
// list. The casts to int keep the text simple: an x of 2.0 becomes "input 2".
struct JoystickRecorder : IJoystickAxisOptionsListener,
                          IJoystickInputListener,
                          IShapeColorListener {
    std::vector<std::string> calls;
    void OnJoystickAxisOptions(GameEntity&, Core::Input::AxisOptions value) override {
        calls.push_back("axis " + std::to_string(static_cast<int>(value)));
    }
    void OnJoystickInput(GameEntity&, const glm::vec2& value) override {
        calls.push_back("input " + std::to_string(static_cast<int>(value.x)));
    }
    void OnShapeColor(GameEntity&, const engine::Color& colorValue) override {
        calls.push_back("color " + std::to_string(static_cast<int>(colorValue.r)));
    }
};

// Listeners and values are added as colour, input, axis, yet the calls come as axis, input,
// colour: the group's order decides, not the order of the changes.
TEST(EventGroups, GameEventsRunInGroupOrder) {
    Contexts contexts;
    GameEventSystems events(contexts);
    JoystickRecorder recorder;
    GameEntity* entity = contexts.game.CreateEntity();
    entity->AddShapeColorListener(&recorder);
    entity->AddJoystickInputListener(&recorder);
    entity->AddJoystickAxisOptionsListener(&recorder);
    entity->AddShapeColor(engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
    entity->AddJoystickInput(glm::vec2(2.0f, 0.0f));
    entity->AddJoystickAxisOptions(Core::Input::AxisOptions::Vertical);
    events.Execute();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"axis 2", "input 2", "color 1"}));
}

struct SwipeRecorder : ITouchSwipeDirectionListener {
    std::vector<Core::Input::SwipeDirection> calls;
    void OnTouchSwipeDirection(InputEntity&, Core::Input::SwipeDirection value) override {
        calls.push_back(value);
    }
};

TEST(EventGroups, InputGroupAnnouncesSwipes) {
    Contexts contexts;
    InputEventSystems events(contexts);
    SwipeRecorder recorder;
    InputEntity* touch = contexts.input.CreateEntity();
    touch->AddTouchSwipeDirectionListener(&recorder);
    // Replace on an entity that has no swipe yet adds it, and this counts as a change to announce.
    touch->ReplaceTouchSwipeDirection(Core::Input::SwipeDirection::Left);
    events.Execute();
    EXPECT_EQ(recorder.calls,
              std::vector<Core::Input::SwipeDirection>{Core::Input::SwipeDirection::Left});
}

}  // namespace
