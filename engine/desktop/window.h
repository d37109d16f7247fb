#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "engine/desktop/event_mapping.h"
#include "engine/desktop/gl_functions.h"

namespace engine::desktop {

// The game's window: SDL video, one resizable high-DPI window and an OpenGL 3.3 core context.
class Window {
public:
    struct Settings {
        int width = 540;  // window points; a phone held upright
        int height = 960;
        std::string title = "Rail Shapes";
        bool vsync = true;
        bool hidden = false;
    };

    // Why a window cannot open here: no display is named in the environment and no video driver
    // is forced (SDL_VIDEODRIVER). Empty when one may.
    static std::string NoDisplayReason();

    // Opens the window, or returns null with the reason in `error` (SDL's message included).
    static std::unique_ptr<Window> Open(const Settings& settings, std::string& error);

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Sizes in window points and in drawable pixels; read again after a resize.
    ScreenMapping mapping() const;
    int drawableWidth() const { return mapping().drawableWidth; }
    int drawableHeight() const { return mapping().drawableHeight; }
    bool vsync() const { return vsync_; }
    const GlFunctions& gl() const { return gl_; }
    // The renderer's name and version, for the one line at start.
    std::string glDescription() const;
    void Swap();

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool vsync_ = false;
    bool sdlUp_ = false;
    GlFunctions gl_;
};

}  // namespace engine::desktop
