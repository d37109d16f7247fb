#include "engine/headless/headless_backend.h"

#include <string>

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/player_loop.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui_button_registry.h"

#ifdef RS_ENGINE_HAVE_GUI
#include "engine/gui/gui.h"
#endif

namespace engine {
namespace {

#ifdef RS_ENGINE_HAVE_GUI
void GuiFrame(Scene& scene) {
    Gui::RunFrame([&scene] { scene.GuiPass(); });
}
#endif

}  // namespace

HeadlessBackend::HeadlessBackend(Scene& scene, InputScript script)
    : scene_(scene), script_(std::move(script)) {
    keysToRelease_.reserve(InputFeed::kMaxKeyEvents);
#ifdef RS_ENGINE_HAVE_GUI
    PlayerLoop::SetGuiRunner(&GuiFrame);
#endif
}

int HeadlessBackend::Run(int maxFrames) {
    int ran = 0;
    while (ran < maxFrames && !Application::isQuitting()) {
        RunFrame();
        ++ran;
    }
    return ran;
}

void HeadlessBackend::RunFrame() {
    ++frames_;
    Time::BeginFrame(kFrameSeconds, static_cast<double>(frames_) / 60.0);
    InputFeed::BeginFrame();
    // Keys a script pressed were let go right after their frame.
    for (KeyCode key : keysToRelease_)
        InputFeed::KeyUp(key);
    keysToRelease_.clear();
    ApplyScript();
    if (frames_ == 1)
        scene_.SendApplicationFocus(true);
    PlayerLoop::RunFrame(scene_);
}

void HeadlessBackend::ApplyScript() {
    if (wait_ > 0) {
        --wait_;
        return;
    }
    while (next_ < script_.commands.size()) {
        const ScriptCommand& command = script_.commands[next_++];
        if (command.op == ScriptCommand::Op::Wait) {
            if (command.frames == 0)
                continue;
            wait_ = command.frames - 1;
            return;
        }
        Apply(command);
    }
}

void HeadlessBackend::Warn(const ScriptCommand& command, const std::string& what) const {
    Log::Warning("script " + script_.fileName + ":" + std::to_string(command.line) + ": " + what);
}

bool HeadlessBackend::ScreenPointOf(const ScriptCommand& command, glm::vec2& point) const {
    const SceneObject* object = scene_.Find(command.text);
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
    if (screen.z <= 0.0f) {
        Warn(command, "\"" + command.text + "\" is behind the camera; the line is skipped");
        return false;
    }
    point = {screen.x, screen.y};
    return true;
}

void HeadlessBackend::Apply(const ScriptCommand& command) {
    using Op = ScriptCommand::Op;
    glm::vec2 point = command.position;
    switch (command.op) {
        case Op::Wait:
            break;
        case Op::PressOn:
            if (!ScreenPointOf(command, point))
                break;
            [[fallthrough]];
        case Op::Press:
            InputFeed::MouseMove(point);
            InputFeed::MouseButton(0, true);
            break;
        case Op::ReleaseOn:
            if (!ScreenPointOf(command, point))
                break;
            [[fallthrough]];
        case Op::Release:
            InputFeed::MouseMove(point);
            InputFeed::MouseButton(0, false);
            break;
        case Op::Key:
            InputFeed::KeyDown(command.key);
            keysToRelease_.push_back(command.key);
            break;
        case Op::Type:
            InputFeed::Text(command.text);
            break;
        case Op::Button: {
            // A tap at the button's centre through the UI pointer route; the reaction is game
            // code, whose failure the route logs.
            const UiButtonRegistry::Outcome outcome = UiButtonRegistry::Press(scene_, command.text);
            if (outcome.result != UiButtonRegistry::Result::Pressed)
                Warn(command, outcome.why + "; the line is skipped");
            break;
        }
        case Op::Touch:
            InputFeed::SetTouch(0, command.phase, command.position);
            break;
        case Op::Screenshot:
            Warn(command, "the headless backend has no picture; no screenshot is written to \"" +
                              command.text + "\"");
            break;
    }
}

}  // namespace engine
