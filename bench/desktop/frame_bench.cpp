// One rendered frame of a level in the window: the game started from its menu as a player does,
// then each frame's steps, the scene, the UI canvas and the GUI drawn, and the frame shown. Run
// it with a display (xvfb-run -a, or SDL_VIDEODRIVER=offscreen); without one it reports an error
// instead of figures. --shot FILE writes a picture of the frame measured.
//
//   xvfb-run -a build/default/bench/desktop/desktop_frame_bench [--shot FILE]
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "app/behaviour_setup.h"
#include "app/frame_steps.h"
#include "bench/entities/allocation_counter.h"
#include "engine/assets/preferences.h"
#include "engine/assets/resources.h"
#include "engine/desktop/desktop_backend.h"
#include "engine/runtime/application.h"
#include "engine/runtime/engine_state.h"
#include "engine/runtime/log.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/ui_button_registry.h"

namespace {

std::string gShot;

void RenderedFrame(benchmark::State& state) {
    // As the game program sets itself up.
    engine::EngineState::Reset();
    engine::Resources::SetRoot(RS_SOURCE_ASSETS_DIR);
    engine::Preferences::UseMemory();
    app::RegisterAllBehaviours(engine::BehaviourRegistry::instance());
    app::InstallFrameSteps();

    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    if (!engine::SceneLoader::Load(scene, "scenes/game.json")) {
        state.SkipWithError("the game scene did not load");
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
    // Past the first frames: the menu is up, then Start builds the level; fonts and textures
    // are made by then.
    backend->Run(20);
    if (engine::UiButtonRegistry::Press(scene, "ButtonStartGame").result !=
        engine::UiButtonRegistry::Result::Pressed) {
        state.SkipWithError("the Start button could not be pressed");
        return;
    }
    backend->Run(40);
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
// A fixed count of frames: the game is set up once per process (its entity contexts are
// process-wide), so the function must run once, not again to estimate a count.
BENCHMARK(RenderedFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--shot") == 0) {
            gShot = argv[i + 1];
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
