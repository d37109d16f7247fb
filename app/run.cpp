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

// What a started run holds until it finishes. Members are destroyed in reverse order: the
// built-in player before the level progress, the backend before the scene.
struct Session::Live {
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<engine::Backend> backend;
    std::unique_ptr<Core::GameLevels::LevelProgress> progress;
    std::unique_ptr<Core::GameLevels::Autoplayer> player;
    std::unique_ptr<AutoplayInput> input;
    int frameLimit = -1;  // negative: no limit
    int frames = 0;
    bool framesOver = false;
};

Session::Session() = default;
Session::~Session() = default;

bool Session::Start(const Options& options) {
    using namespace engine;

    // A fresh engine: nothing of an earlier run in the same process (tests) carries over.
    EngineState::Reset();
    // The terminal gets what a person reads; the console window and the report get every row.
    Log::ShowEveryRow(options.verbose);
    options_ = options;

    // Usage errors first, before anything runs or is touched.
    InputScript script;
    if (!options.script.empty()) {
        std::string error;
        if (!InputScript::Load(options.script, script, error)) {
            std::cerr << "game: " << error << "\n";
            code_ = kExitUsage;
            return false;
        }
    }
    if (!options.report.empty()) {
        std::string error;
        if (!CheckReportPath(options.report, error)) {
            std::cerr << "game: " << error << "\n";
            code_ = kExitUsage;
            return false;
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
            code_ = kExitUsage;
            return false;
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
        code_ = kExitFailure;
        return false;
    }
    Resources::SetRoot(assets);

    OpenPreferences(options);

    RegisterAllBehaviours(BehaviourRegistry::instance());
    InstallFrameSteps();

    live_ = std::make_unique<Live>();
    Live& live = *live_;
    live.scene = std::make_unique<Scene>();
    Scene& scene = *live.scene;
    Scene::SetCurrent(&scene);
    // The backend first: whether the run is headless decides the seed, which the scene's
    // start-up may already draw from.
    live.backend = MakeBackend(options, scene, std::move(script));
    Backend& backend = *live.backend;
    Random::InitState(SeedFor(options, backend.headless()));
    if (!SceneLoader::Load(scene, kGameScene)) {
        code_ = kExitFailure;
        live.framesOver = true;
        return false;
    }
    live.progress = std::make_unique<Core::GameLevels::LevelProgress>(Contexts::sharedInstance());
    // A window was asked for and none opened: the built-in player shows the game being played
    // instead (unless a script says what to do).
    bool fellBack = !options.headless && backend.headless() && options.script.empty();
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
        // Plays until --levels are won or --frames have run (no frame limit otherwise). Without
        // --levels, a stand-in for a window that could not open stops after every level of
        // the first pass has been won, instead of playing on for ever.
        Core::GameLevels::Autoplayer::Settings settings;
        settings.out = &std::cout;
        settings.firstPass =
            static_cast<int>(Core::Configs::ConfigsCatalogsManager::GetConfig<GameLevelsConfig>()
                                 ->GameLevels()
                                 .size());
        settings.levels = options.levels.value_or(fellBack ? settings.firstPass : 0);
        settings.residentKiB = [] { return ReadProcessMemory().residentKiB; };
        live.player = std::make_unique<Core::GameLevels::Autoplayer>(
            Contexts::sharedInstance(), scene, *live.progress, settings);
        live.input = std::make_unique<AutoplayInput>(*live.player);
        backend.AddInputSource(live.input.get());
        live.frameLimit = options.frames.value_or(-1);
    } else {
        live.frameLimit = options.frames.value_or(backend.headless() ? kDefaultHeadlessFrames : -1);
    }
    return true;
}

void Session::RunLoop() {
    if (live_ == nullptr || live_->framesOver) {
        return;
    }
    live_->frames = live_->backend->Run(live_->frameLimit);
    live_->framesOver = true;
}

bool Session::Frame() {
    if (live_ == nullptr || live_->framesOver) {
        return false;
    }
    Live& live = *live_;
    if (engine::Application::isQuitting() ||
        (live.frameLimit >= 0 && live.frames >= live.frameLimit)) {
        live.framesOver = true;
        return false;
    }
    live.backend->RunFrame();
    ++live.frames;
    return true;
}

int Session::Finish() {
    using namespace engine;
    if (live_ == nullptr) {
        return code_;  // the run ended before anything was set up
    }
    Live& live = *live_;
    if (live.player != nullptr) {
        const Core::GameLevels::Autoplayer& player = *live.player;
        const ProcessMemory memory = ReadProcessMemory();
        std::cout << "autoplay: " << player.levelsWon() << " level"
                  << (player.levelsWon() == 1 ? "" : "s") << " won in " << live.frames
                  << " frames; "
                  << "memory now " << memory.residentKiB / 1024 << " MiB, peak "
                  << memory.peakKiB / 1024 << " MiB\n";
        code_ = player.tooLarge() ? kExitTooLarge : player.failed() ? kExitFailure : kExitDone;
        live.input.reset();
        live.player.reset();
    }
    // The sections read live state, so they are taken before the tear-down...
    nlohmann::ordered_json report;
    if (!options_.report.empty()) {
        report = BuildReport(live.frames);
    }
    live.progress.reset();
    // ...which runs here: OnDestroy of every behaviour still alive.
    live.scene->Clear();
    Scene::SetCurrent(nullptr);
    if (!options_.report.empty()) {
        report["log"] = LogCounts();
        if (!WriteReport(options_.report, report)) {
            code_ = kExitFailure;
        }
    }
    live_.reset();
    Prefabs::Clear();
    if (code_ == kExitDone) {
        code_ = Application::exitCode();
    }
    if (code_ == kExitDone && Log::count(LogType::Exception) > 0) {
        code_ = kExitFailure;
    }
    return code_;
}

int Run(const Options& options) {
    Session session;
    if (session.Start(options)) {
        session.RunLoop();
    }
    return session.Finish();
}

void SayUnexpectedFailure() {
    try {
        throw;
    } catch (const std::exception& e) {
        std::cerr << "game: stopped by an unexpected failure: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "game: stopped by an unexpected failure\n";
    }
}

}  // namespace app
