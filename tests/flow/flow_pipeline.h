/*
 * Builds the systems once and steps them with a clock and key feed driven by hand. A request
 * enters as a key or through a hook, passes the groups added after that point, is told to
 * TransitionRecorder by the State events and is gone after the cleanup pass. Input, time, log and
 * preferences are process-wide, so only one pipeline should be in use at a time. LogLines stands
 * apart and captures the log while it lives.
 */
#pragma once

// The application flow's groups in their pipeline order, with stand-ins where the other
// subsystems sit, on contexts of the test's own. A frame is the game's frame: input, execute,
// cleanup.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "ecs/systems.h"
#include "engine/assets/preferences.h"
#include "engine/assets/report.h"
#include "engine/input/input.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "generated/cleanup_systems.h"
#include "generated/contexts.h"
#include "generated/event_systems.h"
#include "src/core/configs/debug_log_config.h"
#include "src/flow/application_start_systems.h"
#include "src/flow/application_state_transition_systems.h"
#include "src/input/editor_input_system.h"
#include "src/playerdata/data_storage_group_systems.h"
#include "src/playerdata/player_data_systems.h"

namespace flowtest {

// Runs a callback at its place in the pipeline: where the button group (before application
// start) or the level group (after the transitions) would act.
class HookSystem : public ecs::IExecuteSystem {
public:
    std::function<void()> action;
    void Execute() override {
        // Calling an empty std::function throws, so a hook without an action does nothing.
        if (action) {
            action();
        }
    }
};

// Notes every announced transition in the order the State event group tells them.
class TransitionRecorder : public IAnyMainMenuListener,
                           public IAnyGameListener,
                           public IAnyVictoryListener,
                           public IAnyDefeatListener,
                           public IAnyRestartListener,
                           public IAnyCompleteLevelListener {
public:
    void OnAnyMainMenu(StateEntity&) override { seen.push_back("MainMenu"); }
    void OnAnyGame(StateEntity&) override { seen.push_back("Game"); }
    void OnAnyVictory(StateEntity&) override { seen.push_back("Victory"); }
    void OnAnyDefeat(StateEntity&) override { seen.push_back("Defeat"); }
    void OnAnyRestart(StateEntity&) override { seen.push_back("Restart"); }
    void OnAnyCompleteLevel(StateEntity&) override { seen.push_back("CompleteLevel"); }

    // Holds the names of one frame only, because Frame clears it before the systems run.
    std::vector<std::string> seen;
};

class FlowPipeline {
public:
    explicit FlowPipeline(bool saveAndLoadData = false) {
        // Input and time are static state, so keys and clock values left by an earlier test are
        // dropped before the systems are built.
        engine::InputFeed::Reset();
        engine::Time::Reset();
        debugLogConfig.saveAndLoadData = saveAndLoadData;
        // The order of these calls is the order of execution. Player data stands before the
        // transitions: it sees a Victory set by a key in the same frame, but a level start made by
        // the transitions only in the next.
        systems.Add(std::make_unique<Core::DeveloperMode::EditorInputSystem>(contexts));
        systems.Add(std::make_unique<Core::DataStorage::DataStorageGroupSystems>(contexts.game,
                                                                                 &debugLogConfig));
        // The systems object owns the hook; this pointer only gives tests a way to set its action.
        buttons = &systems.Emplace<HookSystem>();
        systems.Add(std::make_unique<Core::ApplicationStart::ApplicationStartSystems>(
            contexts.game, contexts.state, contexts.ui));
        systems.Add(
            std::make_unique<Core::PlayerData::PlayerDataSystems>(contexts.game, contexts.state));
        systems.Add(std::make_unique<Core::ApplicationStates::ApplicationStateTransitionSystems>(
            contexts.game, contexts.level, contexts.state));
        levels = &systems.Emplace<HookSystem>();
        // The event systems follow the transitions and the level hook, so a flag raised by a
        // reaction, such as MainMenu after Restart, is still told in its own frame.
        systems.Add(std::make_unique<GameEventSystems>(contexts));
        systems.Add(std::make_unique<GameCleanupSystems>(contexts));
        systems.Add(std::make_unique<StateEventSystems>(contexts));
        systems.Add(std::make_unique<StateCleanupSystems>(contexts));

        // The listeners get an entity of their own, so the application state entity keeps its
        // single component and tests can count on that.
        StateEntity* listener = contexts.state.CreateEntity();
        listener->AddAnyMainMenuListener(&transitions);
        listener->AddAnyGameListener(&transitions);
        listener->AddAnyVictoryListener(&transitions);
        listener->AddAnyDefeatListener(&transitions);
        listener->AddAnyRestartListener(&transitions);
        listener->AddAnyCompleteLevelListener(&transitions);
    }

    // One frame; the keys go down at its start. The first frame initialises the pipeline first.
    void Frame(std::initializer_list<engine::KeyCode> keys = {}) {
        // The frame's input is opened before the keys go down, so they count as pressed in this
        // frame. A key that is not passed again gives no new event.
        engine::InputFeed::BeginFrame();
        for (engine::KeyCode key : keys) {
            engine::InputFeed::KeyDown(key);
        }
        now_ += 1.0 / 60.0;
        engine::Time::BeginFrame(1.0f / 60.0f, now_);
        transitions.seen.clear();
        // Initialising this late lets a test prepare preferences or contexts between building the
        // pipeline and its first frame.
        if (!initialized_) {
            initialized_ = true;
            systems.Initialize();
        }
        systems.Execute();
        systems.Cleanup();
    }

    // Advances the real time without running frames.
    void Wait(double seconds) { now_ += seconds; }

    // This and the next two accessors dereference without a check; they rely on the entities made
    // while the pipeline was built.
    GameEntity& record() { return *contexts.game.currentPlayerDataEntity(); }
    StateEntity& appState() { return *contexts.state.appStateEntity(); }
    bool gameStarted() { return contexts.game.currentGameEntity()->isGameStarted(); }
    // Needs the component on the record, so call it once start-up has loaded the record.
    int levelIndex() { return record().playerCurrentGameLevel()->value; }
    int levelCount() { return record().playerGameLevelCount()->value; }
    std::string stored() { return engine::Preferences::GetString("playerData", ""); }
    // Counts entities that carry the flag, so two requests made on separate entities give 2.
    int loadNextLevelRequests() {
        int n = 0;
        for (ecs::Entity* e : contexts.level.entities()) {
            n += static_cast<LevelEntity*>(e)->eventLoadNextGameLevel() ? 1 : 0;
        }
        return n;
    }

    // Contexts and config are declared before the systems that refer to them, so they are
    // destroyed after them.
    Contexts contexts;
    DebugLogConfig debugLogConfig;
    ecs::Systems systems;
    HookSystem* buttons = nullptr;
    HookSystem* levels = nullptr;
    TransitionRecorder transitions;

private:
    bool initialized_ = false;
    double now_ = 0.0;
};

// Quiet log that keeps what was written.
class LogLines final : public engine::ILogListener {
public:
    LogLines() {
        engine::Log::SetOutput(nullptr);
        engine::Log::Subscribe(this);
    }
    ~LogLines() {
        // Unsubscribes first, so the log no longer holds a pointer to this object when it goes.
        engine::Log::Unsubscribe(this);
        engine::Log::SetOutput(stderr);
    }
    void OnLogMessage(const std::string& message, const std::string&,
                      engine::LogType type) override {
        lines.push_back({message, type});
    }
    int Count(engine::LogType type) const {
        int n = 0;
        for (const auto& line : lines) {
            n += line.type == type ? 1 : 0;
        }
        return n;
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> all;
        for (const auto& line : lines) {
            all.push_back(line.message);
        }
        return all;
    }

    struct Line {
        std::string message;
        engine::LogType type;
    };
    std::vector<Line> lines;
};

}  // namespace flowtest
