/*
 * Sets up what the options ask of the platform: the store for preferences and the backend that
 * drives the frames. MakeBackend tries OpenWindow unless headless was asked for, and a null from
 * it leads on to the headless backend, so the caller gets a backend either way.
 */
#include "app/backend_choice.h"

#include <filesystem>
#include <string>
#include <utility>

#include "app/window_backend.h"
#include "engine/assets/preferences.h"
#include "engine/desktop/desktop_backend.h"
#include "engine/desktop/window.h"
#include "engine/headless/headless_backend.h"
#include "engine/runtime/log.h"

namespace app {
namespace {

using engine::desktop::DesktopBackend;
using engine::desktop::Window;

// What runs when no window opens: the built-in player unless a script says what to do.
std::string InsteadOfTheWindow(const Options& options) {
    return options.script.empty() ? "running the headless autoplay instead"
                                  : "running the script headless instead";
}

// Null, with one line saying why, when no window opens here.
std::unique_ptr<engine::Backend> OpenWindow(const Options& options, engine::Scene& scene,
                                            engine::InputScript& script) {
    // Asked before Open, so a machine without a display gets this reason and no window is
    // attempted.
    if (const std::string reason = Window::NoDisplayReason(); !reason.empty()) {
        engine::Log::Notice("game: " + reason + "; " + InsteadOfTheWindow(options));
        return nullptr;
    }
    DesktopBackend::Settings settings;
    // Goes by the commands loaded, not by the option: a script file without commands leaves the
    // step unfixed.
    settings.fixedStep = !script.commands.empty();
    settings.keepLastFrame = !options.screenshot.empty();
    std::string error;
    std::unique_ptr<DesktopBackend> window = DesktopBackend::Open(scene, settings, error);
    if (window == nullptr) {
        engine::Log::Notice("game: no window (" + error + "); " + InsteadOfTheWindow(options));
        return nullptr;
    }
    engine::Log::Notice("game: window open, drawn by " + window->rendererDescription());
    // The script is given away only here, past both null returns, because MakeBackend still needs
    // it whole for the headless backend.
    return std::make_unique<WindowBackend>(std::move(window), scene, std::move(script),
                                           options.screenshot);
}

}  // namespace

void OpenPreferences(const Options& options) {
    namespace fs = std::filesystem;
    using engine::Preferences;
    // Only the default path can be empty below, since a given --prefs text makes a path that is
    // not.
    const fs::path prefs =
        options.prefs.empty() ? Preferences::DefaultPath() : fs::path(options.prefs);
    if (prefs.empty()) {
        engine::Log::Warning(
            "game: neither XDG_DATA_HOME nor HOME names a folder for the preferences; "
            "they are kept in memory only this run");
        Preferences::UseMemory();
    } else {
        Preferences::Open(prefs);
    }
}

std::unique_ptr<engine::Backend> MakeBackend(const Options& options, engine::Scene& scene,
                                             engine::InputScript script) {
    if (!options.headless) {
        if (std::unique_ptr<engine::Backend> window = OpenWindow(options, scene, script)) {
            return window;
        }
    }
    return std::make_unique<engine::HeadlessBackend>(scene, std::move(script));
}

}  // namespace app
