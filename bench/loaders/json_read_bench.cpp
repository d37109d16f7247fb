// Reading JSON from disk stays linear in the length of the text: a megabyte of small objects in
// one array, and the same count of objects as scene entries.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/assets/json_limits.h"

namespace {

std::string ManySmallObjects(std::size_t bytes) {
    std::string text = R"({"a":[)";
    while (text.size() < bytes) {
        text += "{},";
    }
    text += "{}]}";
    return text;
}

void ReadOneMegabyteOfSmallObjects(benchmark::State& state) {
    const std::string text = ManySmallObjects(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::string error;
        auto parsed = engine::ParseJsonWithinLimits(text, error);
        benchmark::DoNotOptimize(parsed);
        if (!parsed) {
            state.SkipWithError(error.c_str());
        }
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ReadOneMegabyteOfSmallObjects)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void ReadSceneOfManyObjects(benchmark::State& state) {
    std::string text = R"({"objects":[)";
    for (int i = 0; i < state.range(0); ++i) {
        text += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i) +
                R"(,"name":"o","position":[1,2,3]})";
    }
    text += "]}";
    for (auto _ : state) {
        std::string error;
        auto parsed = engine::ParseJsonWithinLimits(text, error);
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(ReadSceneOfManyObjects)->Arg(160'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
