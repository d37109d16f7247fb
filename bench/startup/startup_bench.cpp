// Start-up to the first frame, headless: load the game scene (configs, contexts, pipeline, the
// developer console) and run one frame, as `game --headless` does before its loop.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "app/behaviour_setup.h"
#include "bench/entities/allocation_counter.h"
#include "engine/assets/preferences.h"
#include "engine/assets/resources.h"
#include "engine/runtime/player_loop.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "generated/contexts.h"
#include "src/core/configs/configs_catalogs_manager.h"

namespace {

void StartUpToFirstFrame(benchmark::State& state) {
    engine::Resources::SetRoot(RS_SOURCE_ASSETS_DIR);
    engine::Preferences::UseMemory();
    // The library may enter this function several times, and the static initialiser makes the
    // registration happen on the first entry only. The comma expression merely gives the call a
    // value to store.
    static bool registered =
        (app::RegisterAllBehaviours(engine::BehaviourRegistry::instance()), true);
    (void)registered;

    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::allocationCount();
        {
            engine::Scene scene;
            engine::Scene::SetCurrent(&scene);
            if (!engine::SceneLoader::Load(scene, "scenes/game.json")) {
                state.SkipWithError("scenes/game.json did not load");
                break;
            }
            engine::PlayerLoop::RunFrame(scene);
            // Added up before the teardown, so the figure covers creating the scene, loading it
            // and running one frame.
            allocations += bench::allocationCount() - before;

            // The clock stays stopped past the closing brace, which leaves the scene's destructor
            // untimed as well.
            state.PauseTiming();
            scene.Clear();
            engine::Scene::SetCurrent(nullptr);
        }
        // The contexts and configs outlive the scene, so they are emptied here; otherwise the next
        // iteration would start with the state this one left behind.
        Contexts::sharedInstance().Reset();
        Core::Configs::ConfigsCatalogsManager::Reset();
        state.ResumeTiming();
    }
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(StartUpToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
