// The shipped game, headless, allocates nothing in steady frames at the main menu, with its
// level built behind it.

#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "app/behaviour_setup.h"
#include "app/frame_steps.h"
#include "app/run_report.h"
#include "engine/assets/preferences.h"
#include "engine/assets/resources.h"
#include "engine/headless/headless_backend.h"
#include "engine/runtime/log.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "tests/common/allocation_counter.h"

namespace {

TEST(SteadyGameFrames, SixHundredFramesAtTheMainMenuAllocateNothing) {
    engine::Resources::SetRoot(RS_SOURCE_ASSETS_DIR);
    engine::Preferences::UseMemory();
    app::RegisterAllBehaviours(engine::BehaviourRegistry::instance());
    app::InstallFrameSteps();
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    ASSERT_TRUE(engine::SceneLoader::Load(scene, "scenes/game.json"));
    engine::HeadlessBackend backend(scene);
    backend.Run(240);  // start-up, the first level built, the main menu open, buffers grown
    const nlohmann::ordered_json report = app::BuildReport(240);
    ASSERT_EQ(report["openScreen"], "UIMainMenuScreen");
    const long before = rs_test::AllocationCount();
    backend.Run(600);
    EXPECT_EQ(rs_test::AllocationCount() - before, 0);
    scene.Clear();
    engine::Scene::SetCurrent(nullptr);
}

}  // namespace
