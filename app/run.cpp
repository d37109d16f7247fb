#include "app/run.h"

#include <unistd.h>

#include <iostream>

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

    if (options.autoplay)
        Log::Warning("game: --autoplay is not available in this build yet; ignored");
    if (options.levels)
        Log::Warning("game: --levels is not available in this build yet; ignored");
    if (!options.screenshot.empty())
        Log::Warning(
            "game: --screenshot is not available in this build yet; no picture is written");
    if (!options.headless)
        Log::Message("game: this build has no desktop window yet; running headless");

    const fs::path assets =
        options.assets.empty() ? DefaultAssetsFolder() : fs::path(options.assets);
    std::error_code ec;
    if (!fs::is_directory(assets, ec)) {
        Log::Error("game: the assets folder " + assets.string() +
                   (fs::exists(assets, ec) ? " is not a folder" : " does not exist"));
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
            HeadlessBackend backend(scene, std::move(script));
            frames = backend.Run(options.frames.value_or(kDefaultHeadlessFrames));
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
