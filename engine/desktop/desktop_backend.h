#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/desktop/event_mapping.h"
#include "engine/desktop/screenshot.h"
#include "engine/desktop/window.h"
#include "engine/runtime/player_loop.h"

namespace engine {
class Scene;
}

namespace engine::desktop {

class GlRenderer;
class ImGuiLayer;
class SceneDrawer;
class SpriteLookup;
class TextureCache;
class UiCanvasDrawer;

// The windowed backend: each frame takes the window's events into the input, runs the frame
// steps, draws the scene, the UI canvas and the GUI, and shows the frame.
class DesktopBackend {
public:
    struct Settings {
        Window::Settings window;
        // Frames of exactly 1/60 s, as headless, so a scripted run plays out the same at any
        // speed of the machine. Otherwise frames last as long as they really took.
        bool fixedStep = false;
        // Keeps a copy of every frame shown, so WriteScreenshot can write the last one as it
        // was, console and all (costs one read of the frame each frame).
        bool keepLastFrame = false;
    };

    // Opens the window and its renderers; null with the reason in `error` when that fails.
    static std::unique_ptr<DesktopBackend> Open(Scene& scene, const Settings& settings,
                                                std::string& error);
    ~DesktopBackend();

    // Runs frames until `maxFrames` have run (none: until the game quits or the window closes);
    // returns how many ran.
    int Run(int maxFrames);
    void RunFrame();
    int framesRun() const { return frames_; }

    // Called every frame after the window's events and before the frame steps, to add input
    // (a script).
    void SetInputStep(std::function<void()> step) { inputStep_ = std::move(step); }
    // A picture of the next frame drawn goes to `file` (PNG); each file asked for in one frame
    // gets it.
    void RequestScreenshot(std::string file);
    // Writes the last frame shown to `file` (with keepLastFrame; otherwise, or before any frame,
    // the scene and the canvas drawn afresh); false with the reason.
    bool WriteScreenshot(const std::string& file, std::string& error);

    Window& window() { return *window_; }
    const std::string& rendererDescription() const { return description_; }
    // CPU seconds of the drawing of the last frame (scene, canvas and GUI), for the benchmark.
    double lastDrawSeconds() const { return lastDrawSeconds_; }

private:
    explicit DesktopBackend(Scene& scene);
    // The frame's input: the window's events, then the added input step, then the first
    // frame's focus.
    struct WindowInput final : InputSource {
        explicit WindowInput(DesktopBackend& owner) : backend(owner) {}
        void FeedFrame(Scene& scene) override;
        DesktopBackend& backend;
    };

    void PumpEvents();
    // Tells the scene when the window gains or loses the keyboard focus, once per change.
    void SetFocus(bool focused);
    void Draw();

    Scene& scene_;
    Settings settings_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<ImGuiLayer> imgui_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<SpriteLookup> sprites_;
    std::unique_ptr<SceneDrawer> sceneDrawer_;
    std::unique_ptr<UiCanvasDrawer> canvasDrawer_;
    EventMapper events_;
    WindowInput input_;
    std::function<void()> inputStep_;
    std::vector<std::string> pendingScreenshots_;
    Picture picture_;
    bool haveLastFrame_ = false;
    std::string description_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastFrame_;
    float lastDelta_ = 1.0f / 60.0f;
    double lastDrawSeconds_ = 0.0;
    int frames_ = 0;
    bool focused_ = false;
};

}  // namespace engine::desktop
