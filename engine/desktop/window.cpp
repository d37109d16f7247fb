/*
 * Opens an SDL window with an OpenGL context and loads the GL functions through it. Open works in
 * a fixed order: hints, SDL video, GL attributes, window, context, functions, swap interval. The
 * half-built Window holds what has been made so far, so a failing step only fills the error and
 * returns null, and the destructor releases the rest in reverse.
 */
#include "engine/desktop/window.h"

#include <cstdlib>

#include "engine/desktop/gl_profile.h"

namespace engine::desktop {
namespace {

// A variable set to an empty string counts as not set.
bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] != '\0';
}

}  // namespace

std::string Window::NoDisplayReason() {
    if (Named("DISPLAY") || Named("WAYLAND_DISPLAY") || Named("SDL_VIDEODRIVER")) {
        return {};
    }
    return "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
}

std::unique_ptr<Window> Window::Open(const Settings& settings, std::string& error) {
    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<Window> window(new Window());
    // Touches drive the pointer themselves, and the mouse is never a touch.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL could not start its video: ") + SDL_GetError();
        return nullptr;
    }
    // Set only after a successful start, so the destructor does not shut down what never came up.
    window->sdlUp_ = true;
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, GlProfile::kMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, GlProfile::kMinor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, GlProfile::kEmbedded
                                                         ? SDL_GL_CONTEXT_PROFILE_ES
                                                         : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, settings.width, settings.height,
                                       flags);
    if (window->window_ == nullptr) {
        // Multisampling is the one wish a plain X server may refuse: try once without it.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        window->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED, settings.width,
                                           settings.height, flags);
    }
    if (window->window_ == nullptr) {
        // The message is copied before the return, because destroying the window object shuts SDL
        // down.
        error = std::string("SDL could not open a window: ") + SDL_GetError();
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (window->context_ == nullptr) {
        error = std::string(GlProfile::kEmbedded ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->window_, window->context_);
    const char* missing = nullptr;
    // Function loading needs a current context, hence its place after SDL_GL_MakeCurrent.
    if (!window->gl_.Load(&missing)) {
        error = std::string("the OpenGL function ") + (missing ? missing : "?") + " is missing";
        return nullptr;
    }
    // True only when vsync was asked for and the driver accepted it; a refusal is not an error.
    window->vsync_ = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!settings.vsync) {
        SDL_GL_SetSwapInterval(0);
    }
    // SDL delivers typed characters as text events only while text input is on.
    SDL_StartTextInput();
    return window;
}

Window::~Window() {
    // The context goes before its window, and both before SDL itself; each test covers an Open
    // that stopped early.
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    if (sdlUp_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        SDL_Quit();
    }
}

ScreenMapping Window::mapping() const {
    // The two sizes differ on a high-DPI display, where one window point covers several pixels.
    ScreenMapping mapping;
    SDL_GetWindowSize(window_, &mapping.windowWidth, &mapping.windowHeight);
    SDL_GL_GetDrawableSize(window_, &mapping.drawableWidth, &mapping.drawableHeight);
    return mapping;
}

std::string Window::glDescription() const {
    // GetString may give null, which std::string must not be built from, so a question mark stands
    // in.
    const auto* renderer = reinterpret_cast<const char*>(gl_.GetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(gl_.GetString(GL_VERSION));
    return std::string(renderer ? renderer : "?") + ", OpenGL " + (version ? version : "?");
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine::desktop
