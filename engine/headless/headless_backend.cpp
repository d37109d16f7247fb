/*
 * Steps a scene through frames of fixed length. The constructor hands PlayerLoop the function that
 * runs the scene's GUI passes; Run then repeats RunFrame, which gathers the input sources in order
 * and passes them on with the frame's time.
 */
#include "engine/headless/headless_backend.h"

#include <string>

#include "engine/gui/gui.h"
#include "engine/runtime/application.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

void GuiFrame(Scene& scene) {
    Gui::RunFrame([&scene] { scene.GuiPass(); });
}

}  // namespace

HeadlessBackend::HeadlessBackend(Scene& scene, InputScript script)
    : scene_(scene), player_(std::move(script)) {
    PlayerLoop::SetGuiRunner(&GuiFrame);
    player_.SetScreenshotTaker([](const std::string& file) {
        return "the headless backend has no picture; no screenshot is written to \"" + file + "\"";
    });
}

void HeadlessBackend::FocusSource::FeedFrame(Scene& scene) {
    if (frames_ == 1) {
        scene.SendApplicationFocus(true);
    }
}

int HeadlessBackend::Run(int maxFrames) {
    int ran = 0;
    // A negative maxFrames runs until the application quits.
    while ((maxFrames < 0 || ran < maxFrames) && !Application::isQuitting()) {
        RunFrame();
        ++ran;
    }
    return ran;
}

void HeadlessBackend::RunFrame() {
    ++frames_;
    // The script, then the program's own sources, then the focus (before any Start).
    inputs_.clear();
    inputs_.push_back(&player_);
    inputs_.insert(inputs_.end(), extraInputs_.begin(), extraInputs_.end());
    inputs_.push_back(&focus_);
    // The time comes from the frame count, so no rounding error builds up: frame 90 is at 1.5 s.
    PlayerLoop::RunFrame(scene_, kFrameSeconds, static_cast<double>(frames_) / 60.0, inputs_);
}

}  // namespace engine
