// One GUI pass of the open developer console over histories of 10 to 10,000 rows: only the rows
// in view are drawn, so the pass should cost the same at every length.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/entities/allocation_counter.h"
#include "engine/assets/preferences.h"
#include "engine/gui/gui.h"
#include "engine/gui/headless_gui_backend.h"
#include "engine/input/input.h"
#include "engine/runtime/time.h"
#include "src/console/console_backend.h"
#include "src/console/console_gui.h"

namespace {

// Advances time by a sixtieth of a second and starts a new input frame, then updates and draws the
// window. With toggle, the key is pressed and released after the input frame begins and before
// Update, so Update can see the tap.
void Frame(console::ConsoleGui& window, bool toggle = false) {
    engine::Time::BeginFrame(1.0f / 60.0f, engine::Time::realtimeSinceStartup() + 1.0 / 60.0);
    engine::InputFeed::BeginFrame();
    if (toggle) {
        engine::InputFeed::KeyDown(engine::KeyCode::BackQuote);
        engine::InputFeed::KeyUp(engine::KeyCode::BackQuote);
    }
    window.Update();
    engine::Gui::RunFrame([&] { window.Draw(); });
}

void ConsolePass(benchmark::State& state) {
    engine::Preferences::UseMemory();
    engine::HeadlessGuiBackend gui;
    // The backend is a local passed by pointer, so it is unset again at the end, before it goes
    // out of scope.
    engine::Gui::SetBackend(&gui);
    console::ConsoleGuiOptions options;
    console::ConsoleBackend backend(false, options);
    console::ConsoleGui window(backend, options);
    for (int i = 0; i < state.range(0); ++i) {
        backend.WriteLine("message number " + std::to_string(i));
    }
    Frame(window, true);
    // Sixty frames, one second of game time, let the window settle before allocations are counted.
    for (int i = 0; i < 60; ++i) {
        Frame(window);
    }
    const std::uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        // Just the drawing is measured: without Frame, neither the clock nor the input moves
        // between iterations.
        engine::Gui::RunFrame([&] { window.Draw(); });
    }
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(bench::allocationCount() - before) /
                           static_cast<double>(state.iterations()));
    engine::Gui::SetBackend(nullptr);
}
BENCHMARK(ConsolePass)->Arg(10)->Arg(1'000)->Arg(10'000);

}  // namespace

BENCHMARK_MAIN();
