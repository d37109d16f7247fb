/*
 * Runs the game in a desktop window. RunFrame works out how long the frame lasts, opens ImGui's
 * frame and steps PlayerLoop, which gets input_ as its only input source; through that source
 * PumpEvents polls SDL and hands each event to events_. Draw then paints the scene, the canvas and
 * the GUI, the picture is read back if somebody wants it, and the window swaps. Open builds the
 * parts in the order they depend on each other, and the destructor takes them down in reverse.
 */
#include "engine/desktop/desktop_backend.h"

#include <algorithm>
#include <array>
#include <thread>

#include "engine/desktop/frame_pacer.h"
#include "engine/desktop/gl_renderer.h"
#include "engine/desktop/imgui_layer.h"
#include "engine/desktop/primitive_mesh.h"
#include "engine/desktop/scene_drawer.h"
#include "engine/desktop/texture_cache.h"
#include "engine/desktop/ui_canvas_drawer.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/runtime/player_loop.h"
#include "engine/runtime/screen.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"

namespace engine::desktop {
namespace {

// Also the length of the first frame in real time, which has no earlier frame to be measured from.
constexpr float kFixedStep = 1.0f / 60.0f;
// A frame that stalled (the window was dragged, the machine slept) counts as this long at most,
// so the game does not leap.
constexpr float kLongestStep = 0.1f;

void GuiFrame(Scene& scene) {
    Gui::RunFrame([&scene] { scene.GuiPass(); });
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

}  // namespace

std::unique_ptr<DesktopBackend> DesktopBackend::Open(Scene& scene, const Settings& settings,
                                                     std::string& error) {
    // The constructor is private, so make_unique cannot reach it. Since the pointer owns the
    // backend from here on, each early return below runs the destructor, which copes with the
    // parts not made yet.
    std::unique_ptr<DesktopBackend> backend(new DesktopBackend(scene));
    backend->settings_ = settings;
    backend->window_ = Window::Open(settings.window, error);
    if (backend->window_ == nullptr) {
        return nullptr;
    }
    // The window comes first because the renderer and the texture cache take their GL functions
    // from it.
    backend->renderer_ = std::make_unique<GlRenderer>(backend->window_->gl());
    if (!backend->renderer_->Init(error)) {
        return nullptr;
    }
    backend->imgui_ = std::make_unique<ImGuiLayer>();
    const char* reason = nullptr;
    if (!backend->imgui_->Init(&reason)) {
        error = reason != nullptr ? reason : "the GUI did not start";
        return nullptr;
    }
    if (!backend->imgui_->hasDejaVu()) {
        Log::Warning(std::string("desktop: the font ") + FontSet::kDejaVuPath +
                     " is missing; text uses the built-in font, without Cyrillic");
    }
    backend->textures_ = std::make_unique<TextureCache>(backend->window_->gl());
    backend->sprites_ = std::make_unique<SpriteLookup>();
    // The drawers take what they use by reference from the parts made above, so those must be made
    // before them and go after them.
    backend->sceneDrawer_ =
        std::make_unique<SceneDrawer>(*backend->renderer_, *backend->textures_, *backend->sprites_);
    backend->canvasDrawer_ = std::make_unique<UiCanvasDrawer>(
        backend->imgui_->text(), *backend->textures_, *backend->sprites_);
    backend->description_ = backend->window_->glDescription();
    const ScreenMapping mapping = backend->window_->mapping();
    Screen::SetSize(mapping.drawableWidth, mapping.drawableHeight);
    PlayerLoop::SetGuiRunner(&GuiFrame);
    backend->start_ = std::chrono::steady_clock::now();
    // Both clocks start after the slow loading, so it does not count as game time.
    backend->lastFrame_ = backend->start_;
    return backend;
}

DesktopBackend::DesktopBackend(Scene& scene) : scene_(scene), input_{*this} {}

DesktopBackend::~DesktopBackend() {
    // The GUI must not keep drawing into a context that is gone.
    PlayerLoop::SetGuiRunner(nullptr);
    // Users go before what they use: the canvas drawer was given ImGui's text, the textures and
    // the sprites. The window goes last, as the GL objects must be deleted while its context still
    // exists.
    canvasDrawer_.reset();
    sceneDrawer_.reset();
    sprites_.reset();
    textures_.reset();
    if (imgui_ != nullptr) {
        imgui_->Shutdown();
    }
    imgui_.reset();
    renderer_.reset();
    window_.reset();
}

// The quit flag is looked at between frames only, so a frame in which the quit arrives is still
// finished, shown and counted.
int DesktopBackend::Run(int maxFrames) {
    int ran = 0;
    while ((maxFrames <= 0 || ran < maxFrames) && !Application::isQuitting()) {
        const auto frameStart = std::chrono::steady_clock::now();
        RunFrame();
        ++ran;
        // The time taken includes the swap, so a wait for the screen there shortens the sleep or
        // removes it.
        const double took = Seconds(std::chrono::steady_clock::now() - frameStart);
        const double wait =
            FramePacer::WaitSeconds(Application::targetFrameRate(), window_->vsync(), took);
        if (wait > 0.0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
    }
    return ran;
}

void DesktopBackend::PumpEvents() {
    SDL_Event event;
    ScreenMapping mapping = window_->mapping();
    // Empties the whole queue, so input does not lag behind when several events arrive within one
    // frame.
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                SetFocus(true);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                SetFocus(false);
            }
        }
        switch (events_.Feed(event, mapping)) {
            case EventMapper::Result::Quit:
                Application::Quit();
                break;
            case EventMapper::Result::Resized:
                // The mapping is read again at once, so events later in this same batch are placed
                // by the new size.
                mapping = window_->mapping();
                Screen::SetSize(mapping.drawableWidth, mapping.drawableHeight);
                break;
            case EventMapper::Result::None:
                break;
        }
    }
}

void DesktopBackend::WindowInput::FeedFrame(Scene& /*scene*/) {
    backend.PumpEvents();
    if (backend.inputStep_) {
        backend.inputStep_();
    }
    // As headless, the game hears it has the focus in its first frame, whether or not the
    // window manager said so yet.
    if (backend.frames_ == 1 && !backend.focused_) {
        backend.SetFocus(true);
    }
}

void DesktopBackend::SetFocus(bool focused) {
    if (focused == focused_) {
        return;
    }
    focused_ = focused;
    scene_.SendApplicationFocus(focused);
}

void DesktopBackend::RunFrame() {
    // Counted before the time is worked out, so the first frame is number 1: with fixed steps it
    // has a realtime of 1/60 s, and frame 60 has 1 s.
    ++frames_;
    const auto now = std::chrono::steady_clock::now();
    float delta = kFixedStep;
    double realtime = static_cast<double>(frames_) * kFixedStep;
    if (!settings_.fixedStep) {
        // A gap of 0.25 s gives a delta of 0.1 s, while realtime below is not cut and goes on by
        // the full 0.25 s.
        delta = std::clamp(static_cast<float>(Seconds(now - lastFrame_)), 0.0f, kLongestStep);
        if (frames_ == 1) {
            delta = kFixedStep;
        }
        realtime = Seconds(now - start_);
    }
    lastFrame_ = now;
    lastDelta_ = delta;
    // ImGui's frame opens before the frame steps: the GUI passes draw into it.
    imgui_->NewFrame(Screen::width(), Screen::height(), delta);
    const std::array<InputSource*, 1> inputs{&input_};
    PlayerLoop::RunFrame(scene_, delta, realtime, inputs);
    Draw();
    if (settings_.keepLastFrame || !pendingScreenshots_.empty()) {
        // Read before Swap, since the back buffer's contents are undefined afterwards. One read
        // serves the kept frame and all the screenshots waiting.
        ReadFrame(window_->gl(), Screen::width(), Screen::height(), picture_);
        haveLastFrame_ = true;
    }
    // Every picture asked for in the frame is written, in the order asked.
    for (const std::string& file : pendingScreenshots_) {
        std::string error;
        if (WritePng(file, picture_, error)) {
            Log::Notice("desktop: screenshot written to " + file);
        } else {
            Log::Warning("desktop: no screenshot written to " + file + ": " + error);
        }
    }
    // A file that could not be written is dropped as well, not tried again in the next frame.
    pendingScreenshots_.clear();
    window_->Swap();
}

// Needs an ImGui frame opened by NewFrame, as both callers do. The scene drawer and the canvas
// drawer share one draw list, and Render comes last because it closes the frame they draw into.
void DesktopBackend::Draw() {
    const auto begin = std::chrono::steady_clock::now();
    ImDrawList* canvas = imgui_->canvasList();
    sceneDrawer_->Draw(scene_, Screen::width(), Screen::height(), canvas);
    canvasDrawer_->Draw(scene_, *canvas, Screen::height());
    imgui_->Render();
    lastDrawSeconds_ = Seconds(std::chrono::steady_clock::now() - begin);
}

void DesktopBackend::RequestScreenshot(std::string file) {
    pendingScreenshots_.push_back(std::move(file));
}

bool DesktopBackend::WriteScreenshot(const std::string& file, std::string& error) {
    // Both conditions matter: picture_ is also filled by a single RequestScreenshot, and without
    // keepLastFrame that may be a much older frame.
    if (settings_.keepLastFrame && haveLastFrame_) {
        return WritePng(file, picture_, error);
    }
    // Without a kept frame: the scene and the canvas drawn afresh, without running the game
    // (the GUI only draws during a frame's passes, so it is missing here).
    imgui_->NewFrame(Screen::width(), Screen::height(), lastDelta_);
    Draw();
    ReadFrame(window_->gl(), Screen::width(), Screen::height(), picture_);
    return WritePng(file, picture_, error);
}

}  // namespace engine::desktop
