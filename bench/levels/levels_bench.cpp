// The solver over every shipped level, and one level load (the cleanup frame and the build
// frame) of the shipped levels, the largest last. Report heap allocations per iteration.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/behaviour_setup.h"
#include "bench/entities/allocation_counter.h"
#include "engine/assets/resources.h"
#include "engine/runtime/log.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "generated/contexts.h"
#include "src/core/configs/configs_catalogs_manager.h"
#include "src/core/configs/game_levels_config.h"
#include "src/gameplay/level_schema.h"
#include "src/levels/game_levels_systems.h"
#include "src/levels/level_reading.h"
#include "src/levels/level_solver.h"

namespace {

using Core::Configs::ConfigsCatalogsManager;

// Runs at the start of each benchmark function, which the library may call more than once; the
// Reset drops earlier catalogs before they are loaded again. The asset root must be set before
// LoadCatalogs.
void SetUpAssets() {
    engine::Log::SetOutput(nullptr);
    engine::Resources::SetRoot(RS_SOURCE_ASSETS_DIR);
    app::RegisterAllBehaviours(engine::BehaviourRegistry::instance());
    ConfigsCatalogsManager::Reset();
    ConfigsCatalogsManager::LoadCatalogs();
}

// Needs the catalogs loaded, so SetUpAssets has to run first. The reference points at the config's
// own list.
const std::vector<Core::GameLevels::GameLevel>& ShippedLevels() {
    return ConfigsCatalogsManager::GetConfig<GameLevelsConfig>()->GameLevels();
}

void BM_SolveShippedLevels(benchmark::State& state) {
    SetUpAssets();
    std::vector<Core::GameLevels::LevelGraph> graphs;
    // All levels are read into graphs before the timed loop, so the measured time is solving
    // alone. A null root short-circuits the test, and ReadLevel is never given one.
    for (const auto& level : ShippedLevels()) {
        const engine::SceneObject* root = engine::Prefabs::Load(level.LevelSchema());
        Core::GameLevels::LevelReading reading;
        std::string fault;
        if (root == nullptr ||
            !Core::GameLevels::ReadLevel(*root->GetBehaviour<Core::GameLevels::LevelSchema>(),
                                         reading, fault)) {
            state.SkipWithError(("a shipped level does not read: " + fault).c_str());
            return;
        }
        graphs.push_back(reading.graph);
    }
    std::int64_t moves = 0;
    for (auto _ : state) {
        for (const auto& graph : graphs) {
            // A new solver for each graph keeps one solve from reusing the state of another.
            Core::GameLevels::LevelSolver solver(graph);
            moves += static_cast<std::int64_t>(solver.Solve().moves.size());
        }
    }
    // The summed move counts are a visible use of the results, which keeps the compiler from
    // dropping the solves.
    benchmark::DoNotOptimize(moves);
    state.counters["levels"] = static_cast<double>(graphs.size());
    // One item is one solved level: 10 iterations over 30 graphs count as 300 items, and the rate
    // reads as levels per second.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(graphs.size()));
}
BENCHMARK(BM_SolveShippedLevels)->Unit(benchmark::kMillisecond);

// The level group over the shipped list with a player record; a frame ends with its
// destructions as the game's do.
struct Loader {
    // The player data entity and its level index exist before the systems are initialised; Load
    // later replaces that index.
    Loader() {
        SetUpAssets();
        engine::Scene::SetCurrent(&scene);
        contexts.game.isStaticCurrentPlayerData(true);
        contexts.game.currentPlayerDataEntity()->AddPlayerCurrentGameLevel(0);
        systems =
            std::make_unique<Core::GameLevels::GameLevelsSystems>(contexts.game, contexts.level);
        systems->Initialize();
    }
    // Systems go before the contexts they were built on. Clearing the prefabs last makes the next
    // Loader read its templates anew.
    ~Loader() {
        systems.reset();
        contexts.Reset();
        scene.Clear();
        engine::Scene::SetCurrent(nullptr);
        engine::Prefabs::Clear();
    }
    // Behaviours start before the systems run, and pending objects are destroyed only after
    // Cleanup, so both system passes still find them in the scene.
    void Frame() {
        scene.StartBehaviours();
        systems->Execute();
        systems->Cleanup();
        scene.DestroyPending();
    }
    // The index is replaced before the event is raised, so the systems that answer it find the new
    // level. Both frames belong to one load: after only the first, the new level would not be
    // built.
    void Load(int index) {
        contexts.game.currentPlayerDataEntity()->ReplacePlayerCurrentGameLevel(index);
        contexts.level.CreateEntity()->eventLoadNextGameLevel(true);
        Frame();
        Frame();
    }

    engine::Scene scene;
    Contexts contexts;
    std::unique_ptr<Core::GameLevels::GameLevelsSystems> systems;
};

void BM_LevelLoad(benchmark::State& state) {
    Loader loader;
    // A negative argument picks the last level: with 30 levels, -1 becomes 29, while 0 stays 0.
    const int index = static_cast<int>(state.range(0)) < 0
                          ? static_cast<int>(ShippedLevels().size()) - 1
                          : static_cast<int>(state.range(0));
    loader.Load(index);  // the template is read once, as in the game
    const std::uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        loader.Load(index);
    }
    // The library divides this total by the iteration count; the first load lies before the
    // snapshot and is not in it.
    state.counters["allocations"] = benchmark::Counter(
        static_cast<double>(bench::allocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LevelLoad)->Arg(0)->Arg(-1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
