#include "app/backend_choice.h"

#include <string>
#include <utility>

#include "engine/audio/audio.h"
#include "engine/desktop/desktop_backend.h"
#include "engine/desktop/openal_audio_device.h"
#include "engine/desktop/window.h"
#include "engine/headless/headless_backend.h"
#include "engine/input/script_player.h"
#include "engine/runtime/log.h"

namespace app {
namespace {

using engine::desktop::DesktopBackend;
using engine::desktop::Window;

// The window as a Backend: the script player feeds its input after the window's events, the
// script's `screenshot` lines and --screenshot take pictures of it. Sound goes to the default
// output; without one the game says so once and plays silently.
class WindowBackend final : public engine::Backend {
public:
    WindowBackend(std::unique_ptr<DesktopBackend> window, engine::Scene& scene,
                  engine::InputScript script, std::string screenshot)
        : window_(std::move(window)),
          scene_(scene),
          player_(std::move(script)),
          screenshot_(std::move(screenshot)) {
        std::string noSound;
        audio_ = engine::desktop::OpenAlAudioDevice::Open(noSound);
        if (audio_ != nullptr) {
            engine::Audio::SetDevice(audio_.get());
        } else {
            engine::Log::Message("game: no sound (" + noSound + "); playing silently");
        }
        window_->SetInputStep([this] {
            player_.FeedFrame(scene_);
            for (engine::InputSource* source : extraInputs_) {
                source->FeedFrame(scene_);
            }
        });
        player_.SetScreenshotTaker([this](const std::string& file) {
            window_->RequestScreenshot(file);
            return std::string();
        });
    }

    ~WindowBackend() override {
        if (audio_ != nullptr && engine::Audio::device() == audio_.get()) {
            engine::Audio::SetDevice(nullptr);
        }
    }

    int Run(int maxFrames) override {
        // The window counts 0 as no limit; no frame at all is not asked of it.
        const int ran = maxFrames == 0 ? 0 : window_->Run(maxFrames < 0 ? 0 : maxFrames);
        if (!screenshot_.empty()) {
            std::string failure;
            if (window_->WriteScreenshot(screenshot_, failure)) {
                engine::Log::Message("game: screenshot written to " + screenshot_);
            } else {
                engine::Log::Warning("game: no screenshot written to " + screenshot_ + ": " +
                                     failure);
            }
        }
        return ran;
    }
    void RunFrame() override { window_->RunFrame(); }
    int framesRun() const override { return window_->framesRun(); }
    bool headless() const override { return false; }

private:
    std::unique_ptr<DesktopBackend> window_;
    std::unique_ptr<engine::desktop::OpenAlAudioDevice> audio_;
    engine::Scene& scene_;
    engine::ScriptPlayer player_;
    std::string screenshot_;
};

// What runs when no window opens: the built-in player unless a script says what to do.
std::string InsteadOfTheWindow(const Options& options) {
    return options.script.empty() ? "running the headless autoplay instead"
                                  : "running the script headless instead";
}

// Null, with one line saying why, when no window opens here.
std::unique_ptr<engine::Backend> OpenWindow(const Options& options, engine::Scene& scene,
                                            engine::InputScript& script) {
    if (const std::string reason = Window::NoDisplayReason(); !reason.empty()) {
        engine::Log::Message("game: " + reason + "; " + InsteadOfTheWindow(options));
        return nullptr;
    }
    DesktopBackend::Settings settings;
    settings.fixedStep = !script.commands.empty();
    settings.keepLastFrame = !options.screenshot.empty();
    std::string error;
    std::unique_ptr<DesktopBackend> window = DesktopBackend::Open(scene, settings, error);
    if (window == nullptr) {
        engine::Log::Message("game: no window (" + error + "); " + InsteadOfTheWindow(options));
        return nullptr;
    }
    engine::Log::Message("game: window open, drawn by " + window->rendererDescription());
    return std::make_unique<WindowBackend>(std::move(window), scene, std::move(script),
                                           options.screenshot);
}

}  // namespace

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
