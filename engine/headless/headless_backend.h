#pragma once

#include <vector>

#include "engine/input/input_script.h"
#include "engine/input/script_player.h"
#include "engine/runtime/backend.h"
#include "engine/runtime/player_loop.h"

namespace engine {

class Scene;

// The deterministic backend: no window, no audio device, frames of exactly 1/60 s. Each frame
// runs PlayerLoop::RunFrame with the script player as the input; the first frame also tells the
// scene the application has the focus, before any Start.
class HeadlessBackend final : public Backend {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    explicit HeadlessBackend(Scene& scene, InputScript script = {});

    int Run(int maxFrames) override;
    void RunFrame() override;
    int framesRun() const override { return frames_; }
    bool headless() const override { return true; }

    // Every command of the script has been applied.
    bool scriptDone() const { return player_.done(); }
    ScriptPlayer& scriptPlayer() { return player_; }

private:
    // Frame 1: the focus, after the input and before Start.
    class FocusSource final : public InputSource {
    public:
        explicit FocusSource(const int& frames) : frames_(frames) {}
        void FeedFrame(Scene& scene) override;

    private:
        const int& frames_;
    };

    Scene& scene_;
    ScriptPlayer player_;
    FocusSource focus_{frames_};
    std::vector<InputSource*> inputs_;  // reused every frame
    int frames_ = 0;
};

}  // namespace engine
