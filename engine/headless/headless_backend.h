#pragma once

#include <cstddef>
#include <vector>

#include "engine/headless/input_script.h"
#include "engine/input.h"

namespace engine {

class Scene;

// The deterministic backend: no window, no audio, frames of exactly 1/60 s. Each frame: advance
// the time, apply the script's input for the frame, then the frame steps of PlayerLoop. The
// first frame also tells the scene the application has the focus.
class HeadlessBackend {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    explicit HeadlessBackend(Scene& scene, InputScript script = {});

    // Runs frames until `maxFrames` have run or Application::Quit was called; returns how many
    // frames this call ran.
    int Run(int maxFrames);
    void RunFrame();
    int framesRun() const { return frames_; }
    // Every command of the script has been applied.
    bool scriptDone() const { return next_ >= script_.commands.size() && wait_ == 0; }

private:
    void ApplyScript();
    void Apply(const ScriptCommand& command);
    void Warn(const ScriptCommand& command, const std::string& what) const;
    bool ScreenPointOf(const ScriptCommand& command, glm::vec2& point) const;

    Scene& scene_;
    InputScript script_;
    std::size_t next_ = 0;
    int wait_ = 0;
    int frames_ = 0;
    std::vector<KeyCode> keysToRelease_;
};

}  // namespace engine
