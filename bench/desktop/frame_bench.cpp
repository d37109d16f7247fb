// One rendered frame of a level in the window: the frame steps, the scene, the UI canvas and the
// GUI drawn, and the frame shown. Run it with a display (xvfb-run -a, or SDL_VIDEODRIVER=
// offscreen); without one it reports an error instead of figures.
//
//   xvfb-run -a build/default/bench/desktop/desktop_frame_bench [--level levels/NAME.json]
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "app/behaviour_setup.h"
#include "bench/entities/allocation_counter.h"
#include "engine/application.h"
#include "engine/behaviour_registry.h"
#include "engine/desktop/desktop_backend.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"

namespace {

std::string gLevel = "levels/05_wrong_slot.json";
std::string gShot;

void RenderedFrame(benchmark::State& state) {
    engine::Resources::SetRoot(RS_SOURCE_ASSETS_DIR);
    engine::Preferences::UseMemory();
    engine::Application::Reset();
    app::RegisterAllBehaviours(engine::BehaviourRegistry::instance());

    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    if (!engine::SceneLoader::Load(scene, "scenes/game.json") ||
        !engine::SceneLoader::Load(scene, gLevel)) {
        state.SkipWithError("the game scene or the level did not load");
        return;
    }
    engine::desktop::DesktopBackend::Settings settings;
    settings.window.vsync = false;  // the swap must not wait for a screen
    settings.fixedStep = true;
    std::string error;
    auto backend = engine::desktop::DesktopBackend::Open(scene, settings, error);
    if (backend == nullptr) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    // Past the first frames: the level is built, fonts and textures are made.
    backend->Run(30);
    if (!gShot.empty()) {
        backend->RequestScreenshot(gShot);
        backend->RunFrame();
    }

    std::uint64_t allocations = 0;
    double draw = 0.0;
    for (auto _ : state) {
        const std::uint64_t before = bench::allocationCount();
        backend->RunFrame();
        allocations += bench::allocationCount() - before;
        draw += backend->lastDrawSeconds();
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["draw_ms"] =
        benchmark::Counter(draw * 1000.0, benchmark::Counter::kAvgIterations);
    state.SetLabel(backend->rendererDescription());
    backend.reset();
    scene.Clear();
    engine::Scene::SetCurrent(nullptr);
}
BENCHMARK(RenderedFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--level") == 0) {
            gLevel = argv[i + 1];
        } else if (std::strcmp(argv[i], "--shot") == 0) {
            gShot = argv[i + 1];
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
