/*
 * Answers the web page's questions about the running game as JSON text, through C functions
 * exported to JavaScript. The game's side feeds the shared state: which backend counts the frames,
 * and a ring of recent frame times. The exported functions read that state or the current scene
 * and return through Answer, whose one buffer they share. A question about a place yields either a
 * point with the screen size or a "why".
 */
#include "app/browser_hook.h"

#include <emscripten/emscripten.h>

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "app/run_report.h"
#include "app/window_backend.h"
#include "engine/runtime/screen.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_button_registry.h"

namespace app {
namespace {

// Not owned. While it is null, the report counts 0 frames.
WindowBackend* hooked = nullptr;

// The last frames' CPU times, for a mean that a reader takes at any moment.
constexpr int kKeptFrames = 120;
std::array<double, kKeptFrames> frameSeconds{};
int framesKept = 0;
int nextFrame = 0;

// The answer lives until the next call; the page copies it at once.
const char* Answer(const nlohmann::ordered_json& value) {
    static std::string text;
    // The replace handler puts a substitute character for invalid UTF-8, say in an object name,
    // where the default would throw.
    text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.c_str();
}

nlohmann::ordered_json Point(glm::vec2 point) {
    // Screen pixels with the origin at the bottom left; the page turns them into its own.
    return {{"x", point.x},
            {"y", point.y},
            {"screenWidth", engine::Screen::width()},
            {"screenHeight", engine::Screen::height()}};
}

}  // namespace

void SetHookBackend(WindowBackend* backend) {
    hooked = backend;
}

void RecordFrameTime(double seconds) {
    frameSeconds[static_cast<std::size_t>(nextFrame)] = seconds;
    // After slot 119 comes slot 0, so frame 121 overwrites frame 1.
    nextFrame = (nextFrame + 1) % kKeptFrames;
    if (framesKept < kKeptFrames) {
        ++framesKept;
    }
}

}  // namespace app

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* rs_hook_report() {
    using namespace app;
    nlohmann::ordered_json report = BuildReport(hooked != nullptr ? hooked->framesRun() : 0);
    double sum = 0.0;
    // Until the ring is full, the slots written are exactly 0 to framesKept - 1; the order does
    // not matter to a mean.
    for (int i = 0; i < framesKept; ++i) {
        sum += frameSeconds[static_cast<std::size_t>(i)];
    }
    // Two frames of 0.004 s and 0.006 s give 5.0; with none kept, the test avoids dividing by
    // zero.
    report["frameCpuMs"] = framesKept > 0 ? sum / framesKept * 1000.0 : 0.0;
    report["screen"] = {{"width", engine::Screen::width()}, {"height", engine::Screen::height()}};
    return Answer(report);
}

EMSCRIPTEN_KEEPALIVE const char* rs_hook_button(const char* name) {
    glm::vec2 centre{0.0f};
    const engine::UiButtonRegistry::Outcome found =
        engine::UiButtonRegistry::Locate(engine::Scene::current(), name, centre);
    if (found.result != engine::UiButtonRegistry::Result::Pressed) {
        return app::Answer({{"why", found.why}});
    }
    return app::Answer(app::Point(centre));
}

EMSCRIPTEN_KEEPALIVE const char* rs_hook_object(const char* name) {
    const engine::SceneObject* object = engine::Scene::current().Find(name);
    if (object == nullptr) {
        return app::Answer({{"why", std::string("no active object is named \"") + name + "\""}});
    }
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return app::Answer({{"why", "no camera"}});
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(object->transform().position());
    // Only depth is tested: a point in front of the camera but beside the picture is still
    // answered, with coordinates outside the screen size.
    if (screen.z <= 0.0f) {
        return app::Answer({{"why", "behind the camera"}});
    }
    return app::Answer(app::Point({screen.x, screen.y}));
}

}  // extern "C"
