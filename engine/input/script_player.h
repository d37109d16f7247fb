#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/runtime/player_loop.h"

namespace engine {

class Scene;

// Plays an input script into InputFeed, one frame at a time, for any backend (so `--script`
// drives a window as it drives the headless run). Keys a script presses are let go at the start
// of the next frame. Problems with a line (an unknown object, a button that cannot be pressed)
// are warnings naming the script line; the line is skipped.
class ScriptPlayer final : public InputSource {
public:
    // Takes a picture of the frame into `file`; returns what went wrong, empty when it went well.
    using ScreenshotTaker = std::function<std::string(const std::string& file)>;

    ScriptPlayer() = default;
    explicit ScriptPlayer(InputScript script);

    void FeedFrame(Scene& scene) override;

    // Every command has been applied.
    bool done() const { return next_ >= script_.commands.size() && wait_ == 0; }
    const InputScript& script() const { return script_; }

    void SetScreenshotTaker(ScreenshotTaker taker) { screenshot_ = std::move(taker); }

private:
    void Apply(Scene& scene, const ScriptCommand& command);
    void Warn(const ScriptCommand& command, const std::string& what) const;
    bool ScreenPointOf(Scene& scene, const ScriptCommand& command, glm::vec2& point) const;

    InputScript script_;
    std::size_t next_ = 0;
    int wait_ = 0;
    std::vector<KeyCode> keysToRelease_;
    ScreenshotTaker screenshot_;
};

}  // namespace engine
