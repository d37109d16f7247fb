// A level of n objects is built and torn down in time linear in n: each object with a mesh, a
// line and a sprite renderer (the live lists they join and leave), half of them under a parent.
// The time per object should stay flat from 10^4 to 10^6.

#include <benchmark/benchmark.h>

#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"

namespace {

void BuildAndTearDownLevel(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::Scene scene;
        engine::Transform* parent = nullptr;
        for (int i = 0; i < count; ++i) {
            engine::SceneObject& object = scene.CreateObject("o");
            object.AddBehaviour<engine::MeshRenderer>();
            object.AddBehaviour<engine::LineRenderer>();
            object.AddBehaviour<engine::SpriteRenderer>();
            if (i % 2 == 0) {
                parent = &object.transform();
            } else {
                object.transform().SetParent(parent, false);
            }
        }
        scene.Clear();
    }
    state.counters["s/object"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BuildAndTearDownLevel)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
BENCHMARK_MAIN();
