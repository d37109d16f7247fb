/*
 * Replays a parsed script as input, one FeedFrame call per frame. Each call first lets go the keys
 * pressed by earlier commands, then either uses up a frame of a pending wait or runs commands
 * until a wait of at least one frame or the end of the script. Objects and buttons are looked up
 * when their command runs, not when the script is loaded, so they may appear while it plays. A
 * command that cannot be carried out leaves a warning and the script goes on.
 */
#include "engine/input/script_player.h"

#include <utility>

#include "engine/runtime/log.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_button_registry.h"

namespace engine {

ScriptPlayer::ScriptPlayer(InputScript script) : script_(std::move(script)) {
    // Saves growth during play but sets no limit: push_back still grows the list beyond this.
    keysToRelease_.reserve(InputFeed::kMaxKeyEvents);
}

void ScriptPlayer::FeedFrame(Scene& scene) {
    // Keys a script pressed were let go right after their frame.
    for (KeyCode key : keysToRelease_) {
        InputFeed::KeyUp(key);
    }
    keysToRelease_.clear();
    // Comes after the key releases, so a key followed by a long wait is still held for one frame
    // only.
    if (wait_ > 0) {
        --wait_;
        return;
    }
    while (next_ < script_.commands.size()) {
        const ScriptCommand& command = script_.commands[next_++];
        if (command.op == ScriptCommand::Op::Wait) {
            if (command.frames == 0) {
                continue;
            }
            // The current frame counts as the first one waited. "wait 3" met in frame 10 stores 2,
            // frames 11 and 12 count it down, and frame 13 runs the next command.
            wait_ = command.frames - 1;
            return;
        }
        Apply(scene, command);
    }
}

void ScriptPlayer::Warn(const ScriptCommand& command, const std::string& what) const {
    Log::Warning("script " + script_.fileName + ":" + std::to_string(command.line) + ": " + what);
}

// Writes point only when it returns true; each failure has already been warned about.
bool ScriptPlayer::ScreenPointOf(Scene& scene, const ScriptCommand& command,
                                 glm::vec2& point) const {
    const SceneObject* object = scene.Find(command.text);
    if (object == nullptr) {
        Warn(command, "no active object is named \"" + command.text + "\"; the line is skipped");
        return false;
    }
    const Camera* camera = Camera::main();
    if (camera == nullptr) {
        Warn(command,
             "there is no camera to see \"" + command.text + "\" through; the line is skipped");
        return false;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(object->transform().position());
    // At or behind the camera plane x and y are no usable pixel. A point in front but off the
    // screen is let through.
    if (screen.z <= 0.0f) {
        Warn(command, "\"" + command.text + "\" is behind the camera; the line is skipped");
        return false;
    }
    point = {screen.x, screen.y};
    return true;
}

void ScriptPlayer::Apply(Scene& scene, const ScriptCommand& command) {
    using Op = ScriptCommand::Op;
    // The ON variants replace this with the object's screen point and then share the code of the
    // plain ones.
    glm::vec2 point = command.position;
    switch (command.op) {
        case Op::Wait:
            break;
        case Op::PressOn:
            if (!ScreenPointOf(scene, command, point)) {
                break;
            }
            [[fallthrough]];
        case Op::Press:
            // MouseButton carries no position, so the pointer has to be moved first.
            InputFeed::MouseMove(point);
            InputFeed::MouseButton(0, true);
            break;
        case Op::ReleaseOn:
            if (!ScreenPointOf(scene, command, point)) {
                break;
            }
            [[fallthrough]];
        case Op::Release:
            InputFeed::MouseMove(point);
            InputFeed::MouseButton(0, false);
            break;
        case Op::Key:
            InputFeed::KeyDown(command.key);
            // FeedFrame lets it go at the start of its next call.
            keysToRelease_.push_back(command.key);
            break;
        case Op::Type:
            InputFeed::Text(command.text);
            break;
        case Op::Button: {
            // A tap at the button's centre through the UI pointer route; the reaction is game
            // code, whose failure the route logs.
            const UiButtonRegistry::Outcome outcome = UiButtonRegistry::Press(scene, command.text);
            if (outcome.result != UiButtonRegistry::Result::Pressed) {
                Warn(command, outcome.why + "; the line is skipped");
            }
            break;
        }
        case Op::Touch:
            InputFeed::SetTouch(command.finger, command.phase, command.position);
            break;
        // Calling an empty std::function throws, so a backend that set no taker gets a warning
        // instead.
        case Op::Screenshot: {
            const std::string problem =
                screenshot_ ? screenshot_(command.text)
                            : "this backend has no picture; no screenshot is written to \"" +
                                  command.text + "\"";
            if (!problem.empty()) {
                Warn(command, problem);
            }
            break;
        }
    }
}

}  // namespace engine
