#include "app/run.h"

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "app/backend_choice.h"
#include "app/behaviour_setup.h"
#include "app/frame_steps.h"
#include "app/process_memory.h"
#include "app/run_report.h"
#include "engine/assets/preferences.h"
#include "engine/assets/resources.h"
#include "engine/input/input_script.h"
#include "engine/runtime/application.h"
#include "engine/runtime/engine_state.h"
#include "engine/runtime/log.h"
#include "engine/runtime/random.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"

#include "engine/runtime/player_loop.h"
#include "generated/contexts.h"
#include "src/core/configs/configs_catalogs_manager.h"
#include "src/core/configs/game_levels_config.h"
#include "src/levels/autoplayer.h"
#include "src/levels/level_progress.h"

#ifndef RS_SOURCE_ASSETS_DIR
#define RS_SOURCE_ASSETS_DIR "assets"
#endif

namespace app {
namespace fs = std::filesystem;
namespace {

constexpr const char* kGameScene = "scenes/game.json";
constexpr int kDefaultHeadlessFrames = 600;

fs::path ExecutableFolder() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path();
}

// The built-in player as a source of each frame's input.
class AutoplayInput final : public engine::InputSource {
public:
    explicit AutoplayInput(Core::GameLevels::Autoplayer& player) : player_(player) {}
    void FeedFrame(engine::Scene&) override { player_.Step(); }

private:
    Core::GameLevels::Autoplayer& player_;
};

// Whether the assets hold the game's level list, which the built-in player needs.
bool HasLevelList() {
    try {
        return Core::Configs::ConfigsCatalogsManager::GetConfig<GameLevelsConfig>() != nullptr;
    } catch (const std::exception&) {
        return false;
    }
}

// Plays until --levels are won or --frames have run (no frame limit otherwise), printing one
// line per won level and the memory the run took.
// `untilFirstPass`: without --levels, stop after every level of the first pass has been won
// (the stand-in for a window that could not open), instead of playing on for ever. Returns the
// exit code: done, a failure, or a level too large for the player's solver.
int RunAutoplay(engine::Backend& backend, engine::Scene& scene,
                const Core::GameLevels::LevelProgress& progress, const Options& options,
                bool untilFirstPass, int& frames) {
    Core::GameLevels::Autoplayer::Settings settings;
    settings.out = &std::cout;
    settings.firstPass = static_cast<int>(
        Core::Configs::ConfigsCatalogsManager::GetConfig<GameLevelsConfig>()->GameLevels().size());
    settings.levels = options.levels.value_or(untilFirstPass ? settings.firstPass : 0);
    settings.residentKiB = [] { return ReadProcessMemory().residentKiB; };
    Core::GameLevels::Autoplayer player(Contexts::sharedInstance(), scene, progress, settings);
    AutoplayInput input(player);
    backend.AddInputSource(&input);
    frames = backend.Run(options.frames.value_or(-1));
    const ProcessMemory memory = ReadProcessMemory();
    std::cout << "autoplay: " << player.levelsWon() << " level"
              << (player.levelsWon() == 1 ? "" : "s") << " won in " << frames << " frames; "
              << "memory now " << memory.residentKiB / 1024 << " MiB, peak "
              << memory.peakKiB / 1024 << " MiB\n";
    if (player.tooLarge()) {
        return kExitTooLarge;
    }
    return player.failed() ? kExitFailure : kExitDone;
}

}  // namespace

std::uint32_t SeedFor(const Options& options, bool headless) {
    if (options.seed) {
        return *options.seed;
    }
    if (headless) {
        return 0;
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

fs::path DefaultAssetsFolder() {
    const fs::path folder = ExecutableFolder();
    if (!folder.empty()) {
        const fs::path installed = folder.parent_path() / "share" / "railshapes" / "assets";
        std::error_code ec;
        if (fs::is_directory(installed, ec)) {
            return installed;
        }
    }
    return RS_SOURCE_ASSETS_DIR;
}

int Run(const Options& options) {
    using namespace engine;

    // A fresh engine: nothing of an earlier run in the same process (tests) carries over.
    EngineState::Reset();
    // The terminal gets what a person reads; the console window and the report get every row.
    Log::ShowEveryRow(options.verbose);

    // Usage errors first, before anything runs or is touched.
    InputScript script;
    if (!options.script.empty()) {
        std::string error;
        if (!InputScript::Load(options.script, script, error)) {
            std::cerr << "game: " << error << "\n";
            return kExitUsage;
        }
    }
    if (!options.report.empty()) {
        std::string error;
        if (!CheckReportPath(options.report, error)) {
            std::cerr << "game: " << error << "\n";
            return kExitUsage;
        }
    }

    // A given preferences file must be in a folder that exists, as for the report: a mistyped
    // path would otherwise make a tree of folders and keep the player's progress where no run
    // looks for it. (The default location's folders are made.)
    if (!options.prefs.empty()) {
        const fs::path file(options.prefs);
        const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) {
            std::cerr << "game: the preferences file " << file.string()
                      << " cannot be kept: the folder " << folder.string() << " does not exist\n";
            return kExitUsage;
        }
    }

    if (options.headless && !options.screenshot.empty()) {
        Log::Warning("game: --screenshot needs the window; headless, no picture is written");
    }

    const fs::path assets =
        options.assets.empty() ? DefaultAssetsFolder() : fs::path(options.assets);
    std::error_code ec;
    const fs::file_status assetsStatus = fs::status(assets, ec);
    if (!fs::is_directory(assetsStatus)) {
        std::string why = " does not exist";
        if (ec && ec != std::errc::no_such_file_or_directory) {
            why = " cannot be opened (" + ec.message() + ")";  // a loop of links, say
        } else if (fs::exists(assetsStatus)) {
            why = " is not a folder";
        }
        Log::Error("game: the assets folder " + assets.string() + why);
        return kExitFailure;
    }
    Resources::SetRoot(assets);

    OpenPreferences(options);

    RegisterAllBehaviours(BehaviourRegistry::instance());
    InstallFrameSteps();

    int frames = 0;
    int code = kExitDone;
    {
        Scene scene;
        Scene::SetCurrent(&scene);
        // The backend first: whether the run is headless decides the seed, which the scene's
        // start-up may already draw from.
        const std::unique_ptr<Backend> backend = MakeBackend(options, scene, std::move(script));
        Random::InitState(SeedFor(options, backend->headless()));
        std::unique_ptr<Core::GameLevels::LevelProgress> progress;
        if (!SceneLoader::Load(scene, kGameScene)) {
            code = kExitFailure;
        } else {
            progress =
                std::make_unique<Core::GameLevels::LevelProgress>(Contexts::sharedInstance());
            // A window was asked for and none opened: the built-in player shows the game
            // being played instead (unless a script says what to do).
            bool fellBack = !options.headless && backend->headless() && options.script.empty();
            if (fellBack && !HasLevelList()) {
                Log::Notice("game: these assets have no level list to play; plain frames instead");
                fellBack = false;
            }
            if (options.levels && !options.autoplay && !fellBack) {
                Log::Warning(
                    "game: --levels counts the built-in player's wins; without --autoplay it is "
                    "ignored");
            }
            if (options.autoplay || fellBack) {
                code = RunAutoplay(*backend, scene, *progress, options, fellBack, frames);
            } else {
                frames = backend->Run(
                    options.frames.value_or(backend->headless() ? kDefaultHeadlessFrames : -1));
            }
        }
        // The sections read live state, so they are taken before the tear-down...
        nlohmann::ordered_json report;
        if (!options.report.empty()) {
            report = BuildReport(frames);
        }
        progress.reset();
        // ...which runs here: OnDestroy of every behaviour still alive.
        scene.Clear();
        Scene::SetCurrent(nullptr);
        if (!options.report.empty()) {
            report["log"] = LogCounts();
            if (!WriteReport(options.report, report)) {
                code = kExitFailure;
            }
        }
    }
    Prefabs::Clear();
    if (code == kExitDone) {
        code = Application::exitCode();
    }
    if (code == kExitDone && Log::count(LogType::Exception) > 0) {
        code = kExitFailure;
    }
    return code;
}

}  // namespace app
