// The shipped game, headless, allocates nothing in steady frames at the main menu, with its
// level built behind it.

#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "app/behaviour_setup.h"
#include "app/frame_steps.h"
#include "app/run_report.h"
#include "engine/behaviour_registry.h"
#include "engine/headless/headless_backend.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// None of them inlined: GCC would then see malloc() and free() meet operator new and delete, and
// warn of a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
// The no-throw form too (std::stable_sort takes its buffer so): left to the sanitizer's own, its
// blocks would come back through the free() below, which AddressSanitizer reports as a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(size == 0 ? 1 : size);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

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
    const long before = g_allocations.load();
    backend.Run(600);
    EXPECT_EQ(g_allocations.load() - before, 0);
    scene.Clear();
    engine::Scene::SetCurrent(nullptr);
}

}  // namespace
