// The built-in player on the shipped game, in process: what it does before the first win.

#include <gtest/gtest.h>

#include "app/behaviour_setup.h"
#include "app/frame_steps.h"
#include "ecs/group.h"
#include "engine/assets/preferences.h"
#include "engine/assets/resources.h"
#include "engine/headless/headless_backend.h"
#include "engine/runtime/player_loop.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "generated/contexts.h"
#include "src/levels/autoplayer.h"
#include "src/levels/level_progress.h"

namespace {

// Counts the level entities made: one per level build.
class BuildCounter final : public ecs::IGroupListener {
public:
    void OnEntityAdded(ecs::Group&, ecs::Entity&, int, ecs::IComponent*) override { ++builds; }
    void OnEntityRemoved(ecs::Group&, ecs::Entity&, int, ecs::IComponent*) override {}
    int builds = 0;
};

class PlayerInput final : public engine::InputSource {
public:
    explicit PlayerInput(Core::GameLevels::Autoplayer& player) : player_(player) {}
    void FeedFrame(engine::Scene&) override { player_.Step(); }

private:
    Core::GameLevels::Autoplayer& player_;
};

// Before the screens are set up on the first frame every button answers a press; the player
// presses complete only after a win, so the first level is built once, not twice.
TEST(AutoplayStart, TheFirstLevelIsBuiltOnceUntilItIsWon) {
    engine::Resources::SetRoot(RS_SOURCE_ASSETS_DIR);
    engine::Preferences::UseMemory();
    app::RegisterAllBehaviours(engine::BehaviourRegistry::instance());
    app::InstallFrameSteps();
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    ASSERT_TRUE(engine::SceneLoader::Load(scene, "scenes/game.json"));
    Contexts& contexts = Contexts::sharedInstance();
    BuildCounter counter;
    contexts.game.GetGroup(GameMatcher::Level()).AddListener(&counter);
    {
        Core::GameLevels::LevelProgress progress(contexts);
        Core::GameLevels::Autoplayer::Settings settings;
        settings.levels = 1;  // the game stops a few frames after the first win
        Core::GameLevels::Autoplayer player(contexts, scene, progress, settings);
        PlayerInput input(player);
        engine::HeadlessBackend backend(scene);
        backend.AddInputSource(&input);
        backend.Run(1200);
        EXPECT_EQ(progress.levelsWon(), 1);
        EXPECT_EQ(counter.builds, 1);
        EXPECT_FALSE(player.failed());
    }
    contexts.game.GetGroup(GameMatcher::Level()).RemoveListener(&counter);
    scene.Clear();
    engine::Scene::SetCurrent(nullptr);
}

}  // namespace
