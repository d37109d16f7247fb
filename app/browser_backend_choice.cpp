// The web build's backend choice (the desktop build's is backend_choice.cpp): always the window,
// which is the page's canvas, whose frames the browser calls (browser_main.cpp); the preferences
// in the browser's storage.
#include <chrono>
#include <memory>
#include <string>
#include <utility>

#include "app/backend_choice.h"
#include "app/browser_hook.h"
#include "app/window_backend.h"
#include "engine/assets/preferences.h"
#include "engine/desktop/desktop_backend.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/web/browser_storage.h"

namespace app {
namespace {

using engine::desktop::DesktopBackend;

class BrowserBackend final : public WindowBackend {
public:
    BrowserBackend(std::unique_ptr<DesktopBackend> window, engine::Scene& scene,
                   engine::InputScript script, std::string screenshot)
        : WindowBackend(std::move(window), scene, std::move(script), std::move(screenshot)) {
        SetHookBackend(this);
    }
    ~BrowserBackend() override { SetHookBackend(nullptr); }

    // The browser calls the frames (browser_main.cpp): each is timed for the page's hook.
    void RunFrame() override {
        const auto begin = std::chrono::steady_clock::now();
        WindowBackend::RunFrame();
        RecordFrameTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
};

// A page without WebGL 2 has nothing to draw with: the reason is on the page, and no frame runs.
class NoCanvas final : public engine::Backend {
public:
    int Run(int) override { return 0; }
    // The browser calls a first frame all the same: it ends the run.
    void RunFrame() override { engine::Application::Quit(); }
    int framesRun() const override { return 0; }
    bool headless() const override { return false; }
};

}  // namespace

std::unique_ptr<engine::Backend> MakeBackend(const Options& options, engine::Scene& scene,
                                             engine::InputScript script) {
    DesktopBackend::Settings settings;
    settings.fixedStep = !script.commands.empty();
    std::string error;
    std::unique_ptr<DesktopBackend> window = DesktopBackend::Open(scene, settings, error);
    if (window == nullptr) {
        engine::Log::Error("game: the page cannot draw (" + error + ")");
        return std::make_unique<NoCanvas>();
    }
    engine::Log::Notice("game: drawn by " + window->rendererDescription());
    return std::make_unique<BrowserBackend>(std::move(window), scene, std::move(script),
                                            options.screenshot);
}

void OpenPreferences(const Options& /*options*/) {
    engine::Preferences::Open(std::make_unique<engine::web::BrowserStorage>());
}

}  // namespace app
