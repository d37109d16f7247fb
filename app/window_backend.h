#pragma once

#include <memory>
#include <string>

#include "engine/desktop/desktop_backend.h"
#include "engine/desktop/openal_audio_device.h"
#include "engine/input/input_script.h"
#include "engine/input/script_player.h"
#include "engine/runtime/backend.h"

namespace engine {
class Scene;
}

namespace app {

// The window as a Backend: the script player feeds its input after the window's events, the
// script's `screenshot` lines and --screenshot take pictures of it. Sound goes to the default
// output; without one the game says so once and plays silently. The browser's backend is this
// one with the loop handed to the page (browser_backend_choice.cpp).
class WindowBackend : public engine::Backend {
public:
    WindowBackend(std::unique_ptr<engine::desktop::DesktopBackend> window, engine::Scene& scene,
                  engine::InputScript script, std::string screenshot);
    ~WindowBackend() override;

    int Run(int maxFrames) override;
    void RunFrame() override { window_->RunFrame(); }
    int framesRun() const override { return window_->framesRun(); }
    bool headless() const override { return false; }

    engine::desktop::DesktopBackend& window() { return *window_; }

private:
    std::unique_ptr<engine::desktop::DesktopBackend> window_;
    std::unique_ptr<engine::desktop::OpenAlAudioDevice> audio_;
    engine::Scene& scene_;
    engine::ScriptPlayer player_;
    std::string screenshot_;
};

}  // namespace app
