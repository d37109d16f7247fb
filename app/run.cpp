#include "app/run.h"

#include <unistd.h>

#include <iostream>
#include <memory>
#include <string>

#include "app/behaviour_setup.h"
#include "app/run_report.h"
#include "engine/application.h"
#include "engine/behaviour_registry.h"
#include "engine/headless/headless_backend.h"
#include "engine/headless/input_script.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"
#include "engine/time.h"

#ifdef RS_HAVE_DESKTOP
#include "engine/desktop/desktop_backend.h"
#endif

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

#ifdef RS_HAVE_DESKTOP
// Plays in a window until it closes (or --frames have run). False, with one line saying why,
// when no window opens here: the caller then runs headless.
bool RunWindow(engine::Scene& scene, const Options& options, const engine::InputScript& script,
               int& frames) {
    using engine::desktop::DesktopBackend;
    using engine::desktop::Window;
    if (const std::string reason = Window::NoDisplayReason(); !reason.empty()) {
        engine::Log::Message("game: " + reason + "; running headless instead");
        return false;
    }
    DesktopBackend::Settings settings;
    settings.fixedStep = !script.commands.empty();
    std::string error;
    std::unique_ptr<DesktopBackend> backend = DesktopBackend::Open(scene, settings, error);
    if (backend == nullptr) {
        engine::Log::Message("game: no window (" + error + "); running headless instead");
        return false;
    }
    engine::Log::Message("game: window open, drawn by " + backend->rendererDescription());
    if (!script.commands.empty())
        engine::Log::Warning("game: scripts do not drive the window yet; the script is ignored");
    frames = backend->Run(options.frames.value_or(0));
    if (!options.screenshot.empty()) {
        std::string failure;
        if (backend->WriteScreenshot(options.screenshot, failure))
            engine::Log::Message("game: screenshot written to " + options.screenshot);
        else
            engine::Log::Warning("game: no screenshot written to " + options.screenshot + ": " +
                                 failure);
    }
    return true;
}
#endif

}  // namespace

fs::path DefaultAssetsFolder() {
    const fs::path folder = ExecutableFolder();
    if (!folder.empty()) {
        const fs::path installed = folder.parent_path() / "share" / "railshapes" / "assets";
        std::error_code ec;
        if (fs::is_directory(installed, ec))
            return installed;
    }
    return RS_SOURCE_ASSETS_DIR;
}

int Run(const Options& options) {
    using namespace engine;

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

    if (options.autoplay)
        Log::Warning("game: --autoplay is not available in this build yet; ignored");
    if (options.levels)
        Log::Warning("game: --levels is not available in this build yet; ignored");
#ifndef RS_HAVE_DESKTOP
    if (!options.headless)
        Log::Message("game: this build has no desktop window; running headless");
#endif
    if (options.headless && !options.screenshot.empty())
        Log::Warning("game: --screenshot needs the window; headless, no picture is written");

    const fs::path assets =
        options.assets.empty() ? DefaultAssetsFolder() : fs::path(options.assets);
    std::error_code ec;
    const fs::file_status assetsStatus = fs::status(assets, ec);
    if (!fs::is_directory(assetsStatus)) {
        std::string why = " does not exist";
        if (ec && ec != std::errc::no_such_file_or_directory)
            why = " cannot be opened (" + ec.message() + ")";  // a loop of links, say
        else if (fs::exists(assetsStatus))
            why = " is not a folder";
        Log::Error("game: the assets folder " + assets.string() + why);
        return kExitFailure;
    }
    Resources::SetRoot(assets);

    Random::InitState(options.seed.value_or(0));
    Time::Reset();
    Application::Reset();
    InputFeed::Reset();

    const fs::path prefs =
        options.prefs.empty() ? Preferences::DefaultPath() : fs::path(options.prefs);
    if (prefs.empty()) {
        Log::Warning(
            "game: neither XDG_DATA_HOME nor HOME names a folder for the preferences; "
            "they are kept in memory only this run");
        Preferences::UseMemory();
    } else {
        Preferences::Open(prefs);
    }

    RegisterAllBehaviours(BehaviourRegistry::instance());

    int frames = 0;
    int code = kExitDone;
    {
        Scene scene;
        Scene::SetCurrent(&scene);
        if (!SceneLoader::Load(scene, kGameScene)) {
            code = kExitFailure;
        } else {
            bool ran = false;
#ifdef RS_HAVE_DESKTOP
            if (!options.headless)
                ran = RunWindow(scene, options, script, frames);
#endif
            if (!ran) {
                HeadlessBackend backend(scene, std::move(script));
                frames = backend.Run(options.frames.value_or(kDefaultHeadlessFrames));
            }
        }
        // The sections read live state, so they are taken before the tear-down...
        nlohmann::ordered_json report;
        if (!options.report.empty())
            report = BuildReport(frames);
        // ...which runs here: OnDestroy of every behaviour still alive.
        scene.Clear();
        Scene::SetCurrent(nullptr);
        if (!options.report.empty()) {
            report["log"] = LogCounts();
            if (!WriteReport(options.report, report))
                code = kExitFailure;
        }
    }
    Prefabs::Clear();
    if (code == kExitDone && Log::count(LogType::Exception) > 0)
        code = kExitFailure;
    return code;
}

}  // namespace app
