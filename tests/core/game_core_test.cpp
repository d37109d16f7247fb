/*
 * Runs the game's core behaviour in a real scene, frame by frame, and checks its set-up, event
 * order and tear-down. The fixture gives it a temporary resources folder with a catalogue, since
 * the core loads its configs on creation. Tests then change entities in the shared contexts, run
 * frames and read what a Recorder was told. Contexts, configs and the current scene are global, so
 * the fixture's destructor puts them back.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ecs/systems.h"
#include "engine/assets/resources.h"
#include "engine/runtime/application.h"
#include "engine/runtime/player_loop.h"
#include "engine/scene/scene.h"
#include "generated/contexts.h"
#include "src/core/app/game_core.h"
#include "src/core/app_events.h"
#include "src/core/configs/configs_catalogs_manager.h"

namespace fs = std::filesystem;
using Core::AppEvents;
using Core::GameCore;

namespace {

// Holds the configs the set-up needs; the test for a missing config writes a catalogue with
// gameConfig alone instead.
const char* kCatalogue = R"({
  "type": "GameConfigsCatalog",
  "configs": {
    "audioConfig": { "type": "Core.Audio.AudioConfig" },
    "gameConfig": { "type": "GameConfig" },
    "debugLogConfig": { "type": "DebugLogConfig", "saveAndLoadData": false }
  }
})";

// Records what the generated event groups announce, and can raise a follow-up request.
struct Recorder : IAnyGameListener, IAnyVictoryListener, IPlayerMoneyListener {
    // One list for all three callbacks, so it shows the order between groups as well as the calls
    // themselves.
    std::vector<std::string> calls;
    GameEntity* moneyOnGame = nullptr;      // given money when the game state is announced
    StateEntity* victoryOnMoney = nullptr;  // raises victory when money is announced

    void OnAnyGame(StateEntity&) override {
        calls.push_back("game");
        if (moneyOnGame) {
            // Changes an entity from inside an announcement, which lets a test see in which frame
            // the reaction is delivered.
            moneyOnGame->ReplacePlayerMoney(5);
        }
    }
    void OnAnyVictory(StateEntity&) override { calls.push_back("victory"); }
    void OnPlayerMoney(GameEntity&, int value) override {
        calls.push_back("money " + std::to_string(value));
        if (victoryOnMoney) {
            victoryOnMoney->transitionVictory(true);
        }
    }
};

struct CountingTearDown : ecs::ITearDownSystem {
    // Points at a counter in the test, because the system itself may be gone by the time the count
    // is checked.
    int* count;
    explicit CountingTearDown(int* c) : count(c) {}
    void TearDown() override { ++*count; }
};

class GameCoreTest : public ::testing::Test {
protected:
    GameCoreTest() {
        std::string base = (fs::temp_directory_path() / "game_core_test_XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable, null-terminated copy
        // of the path.
        std::vector<char> buffer(base.begin(), base.end());
        buffer.push_back('\0');
        dir_ = mkdtemp(buffer.data());
        fs::create_directories(dir_ / "configs");
        engine::Resources::SetRoot(dir_);
        engine::Scene::SetCurrent(&scene);
    }
    ~GameCoreTest() override {
        // The scene goes first, so that the behaviours in it are torn down while the contexts and
        // configs they use still exist.
        scene.Clear();
        engine::Scene::SetCurrent(nullptr);
        Contexts::sharedInstance().Reset();
        Core::Configs::ConfigsCatalogsManager::Reset();
        std::error_code ec;
        // The overload with an error code does not throw for file system errors, which matters
        // inside a destructor.
        fs::remove_all(dir_, ec);
    }

    void WriteCatalogue(const char* text) {
        std::ofstream(dir_ / "configs" / "game.catalog.json") << text;
    }

    // The catalogue is written first because the core loads it while being added, before any frame
    // runs.
    GameCore& CreateCore() {
        WriteCatalogue(kCatalogue);
        return scene.CreateObject("GameCore").AddBehaviour<GameCore>();
    }

    void Frame() { engine::PlayerLoop::RunFrame(scene); }

    // The entity is given the recorder's address, so the recorder has to outlive the frames that
    // announce to it.
    StateEntity& ListenerEntity(Recorder& r) {
        StateEntity* e = Contexts::sharedInstance().state.CreateEntity();
        e->AddAnyGameListener(&r);
        e->AddAnyVictoryListener(&r);
        return *e;
    }

    fs::path dir_;
    engine::Scene scene;
};

TEST_F(GameCoreTest, CreationLoadsConfigsFixesTheFrameRateAndBuildsThePipeline) {
    GameCore& core = CreateCore();
    EXPECT_TRUE(Core::Configs::ConfigsCatalogsManager::loaded());
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_NE(core.gameCoreSystems(), nullptr);
}

TEST_F(GameCoreTest, OneFrameRequestIsAnnouncedInItsFrameAndGoneAfterCleanup) {
    CreateCore();
    // The first frame initialises the systems; the recorder joins afterwards, so it hears just
    // what the test raises.
    Frame();  // initialise
    Recorder r;
    ListenerEntity(r);
    StateEntity* appState = Contexts::sharedInstance().state.CreateEntity();

    appState->transitionGame(true);
    appState->transitionGame(true);  // already set: no second announcement
    Frame();

    EXPECT_EQ(r.calls, std::vector<std::string>{"game"});
    // The flag is a request for one frame: cleanup at the end of the frame takes it off, and the
    // next frame announces nothing more.
    EXPECT_FALSE(appState->transitionGame());
    Frame();
    EXPECT_EQ(r.calls.size(), 1u);
}

// The State announcements run after the Game ones: a request the State group raises reaches the
// Game group only in the next frame, while one the Game group raises reaches the State group in
// the same frame.
TEST_F(GameCoreTest, RequestReachesLaterGroupsInTheSameFrameAndEarlierOnesInTheNext) {
    CreateCore();
    Frame();
    Recorder r;
    ListenerEntity(r);
    StateEntity* appState = Contexts::sharedInstance().state.CreateEntity();
    GameEntity* player = Contexts::sharedInstance().game.CreateEntity();
    player->AddPlayerMoneyListener(&r);
    r.moneyOnGame = player;
    r.victoryOnMoney = appState;

    // In the first frame the Game group has already run when "game" is announced, so the money set
    // there waits. In the second frame the Game group announces money 5, which raises victory, and
    // the State group that follows announces it at once.
    appState->transitionGame(true);
    Frame();
    EXPECT_EQ(r.calls, std::vector<std::string>{"game"}) << "money waits for the next frame";

    Frame();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"game", "money 5", "victory"}));
}

TEST_F(GameCoreTest, FocusAndPauseReachTheirSubscribersOnly) {
    CreateCore();
    scene.SendApplicationFocus(false);  // no subscriber: nothing happens

    std::vector<std::string> seen;
    // The address of the list is the key of the subscription. The events are static and the
    // handlers write to a local, so both are unsubscribed by that key before the test ends.
    AppEvents::AppFocus.Subscribe(&seen, [&](bool f) { seen.push_back(f ? "focus" : "blur"); });
    AppEvents::AppPause.Subscribe(&seen, [&](bool p) { seen.push_back(p ? "pause" : "resume"); });
    scene.SendApplicationFocus(true);
    scene.SendApplicationPause(true);
    AppEvents::AppFocus.Unsubscribe(&seen);
    AppEvents::AppPause.Unsubscribe(&seen);
    // Sent after unsubscribing: a leftover subscription would add "blur" to the list.
    scene.SendApplicationFocus(false);

    EXPECT_EQ(seen, (std::vector<std::string>{"focus", "pause"}));
}

TEST_F(GameCoreTest, DestroyingTheCoreTearsDownOnceAndKeepsTheContexts) {
    GameCore& core = CreateCore();
    int tearDowns = 0;
    // Added to the core's own pipeline, so the counter goes up when the core tears its systems
    // down.
    core.gameCoreSystems()->Add(std::make_unique<CountingTearDown>(&tearDowns));
    Frame();
    GameEntity* kept = Contexts::sharedInstance().game.CreateEntity();

    scene.Destroy(core.sceneObject());
    Frame();
    // A second frame after the destruction shows that the tear-down is not repeated.
    Frame();

    EXPECT_EQ(tearDowns, 1);
    EXPECT_TRUE(Contexts::sharedInstance().game.HasEntity(kept));
}

TEST_F(GameCoreTest, MissingConfigStopsTheSetUpAndTheFramesDoNothing) {
    WriteCatalogue(
        R"({"type": "GameConfigsCatalog", "configs": {"gameConfig": {"type": "GameConfig"}}})");
    // The counter is static and may already hold failures from elsewhere, so the test compares
    // against its value before the set-up.
    const int before = engine::Scene::callbackExceptionCount();
    GameCore& core = scene.CreateObject("GameCore").AddBehaviour<GameCore>();

    // The scene catches and counts the exception thrown during set-up, so AddBehaviour still
    // returns the core, just without systems. The later frames must skip it: the count stays at
    // one more than before.
    EXPECT_EQ(engine::Scene::callbackExceptionCount(), before + 1);
    EXPECT_EQ(core.gameCoreSystems(), nullptr);
    Frame();
    Frame();
    EXPECT_EQ(engine::Scene::callbackExceptionCount(), before + 1);
}

}  // namespace
