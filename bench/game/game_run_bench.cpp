// The whole game, headless, as a player's run: the `game` program started as a child process.
//   MainMenuFrame       the cost of one frame at the main menu: a run of 601 frames less a run
//                       of 1, over 600
//   AutoplayThirtyLevels a 30-level autoplay: the mean cost of its frames (level loads, menus
//                       and play together) and the peak memory of the process
// Each reports its figure as a counter; the time column is the whole run.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

struct Run {
    double seconds = 0;
    int frames = 0;
    double peakMiB = 0;
    bool ok = false;
};

// Runs the game with `args` and a fresh preferences file; frames come from the report.
Run Game(const std::string& args) {
    char folder[] = "/tmp/railshapes-bench-XXXXXX";
    if (::mkdtemp(folder) == nullptr) {
        return {};
    }
    const std::filesystem::path dir = folder;
    const std::string report = (dir / "r.json").string();
    const std::string command = std::string(RS_GAME_EXE) + " --headless " + args + " --assets " +
                                RS_SOURCE_ASSETS_DIR + " --prefs " + (dir / "p.json").string() +
                                " --report " + report + " >/dev/null 2>&1";
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    ::wait4(child, &status, 0, &usage);
    Run run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The shell's child is the game; the shell itself is smaller.
    struct rusage children {};
    ::getrusage(RUSAGE_CHILDREN, &children);
    run.peakMiB = static_cast<double>(std::max(usage.ru_maxrss, children.ru_maxrss)) / 1024.0;
    std::ifstream in(report);
    if (in && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        if (json.is_object() && json.contains("frames")) {
            run.frames = json["frames"].get<int>();
            run.ok = true;
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return run;
}

void MainMenuFrame(benchmark::State& state) {
    double perFrame = 0;
    for (auto _ : state) {
        const Run one = Game("--frames 1");
        const Run many = Game("--frames 601");
        if (!one.ok || !many.ok) {
            state.SkipWithError("the game did not run");
            return;
        }
        perFrame = (many.seconds - one.seconds) / 600.0;
        state.SetIterationTime(many.seconds);
    }
    state.counters["frame_us"] = perFrame * 1e6;
}
BENCHMARK(MainMenuFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void AutoplayThirtyLevels(benchmark::State& state) {
    Run run;
    for (auto _ : state) {
        run = Game("--autoplay --levels 30");
        if (!run.ok) {
            state.SkipWithError("the autoplay did not finish");
            return;
        }
        state.SetIterationTime(run.seconds);
    }
    state.counters["frames"] = run.frames;
    state.counters["frame_us"] = run.seconds / run.frames * 1e6;
    state.counters["peak_mib"] = run.peakMiB;
}
BENCHMARK(AutoplayThirtyLevels)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
