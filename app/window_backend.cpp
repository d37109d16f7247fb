/*
 * Couples a desktop window, a script player and a sound device into one backend. The constructor
 * installs two callbacks that capture this object: the window's input step feeds the player, and
 * the player's screenshot lines go back to the window as requests. Run leaves the frames to the
 * window and writes the closing screenshot once the loop has returned.
 */
#include "app/window_backend.h"

#include <utility>

#include "engine/audio/audio.h"
#include "engine/runtime/log.h"

namespace app {

WindowBackend::WindowBackend(std::unique_ptr<engine::desktop::DesktopBackend> window,
                             engine::Scene& scene, engine::InputScript script,
                             std::string screenshot)
    : window_(std::move(window)),
      scene_(scene),
      player_(std::move(script)),
      screenshot_(std::move(screenshot)) {
    std::string noSound;
    audio_ = engine::desktop::OpenAlAudioDevice::Open(noSound);
    if (audio_ != nullptr) {
        engine::Audio::SetDevice(audio_.get());
    } else {
        engine::Log::Notice("game: no sound (" + noSound + "); playing silently");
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

WindowBackend::~WindowBackend() {
    // The engine was given a plain pointer, so it is withdrawn before audio_ is freed, unless
    // another device has been set since.
    if (audio_ != nullptr && engine::Audio::device() == audio_.get()) {
        engine::Audio::SetDevice(nullptr);
    }
}

int WindowBackend::Run(int maxFrames) {
    // The window counts 0 as no limit; no frame at all is not asked of it.
    const int ran = maxFrames == 0 ? 0 : window_->Run(maxFrames < 0 ? 0 : maxFrames);
    if (!screenshot_.empty()) {
        std::string failure;
        if (window_->WriteScreenshot(screenshot_, failure)) {
            engine::Log::Notice("game: screenshot written to " + screenshot_);
        } else {
            engine::Log::Warning("game: no screenshot written to " + screenshot_ + ": " +
                                 failure);
        }
    }
    return ran;
}

}  // namespace app
