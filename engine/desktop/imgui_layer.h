#pragma once

#include <memory>

#include <imgui.h>

#include "engine/desktop/imgui_gui_backend.h"
#include "engine/desktop/text_drawer.h"

namespace engine::desktop {

// Dear ImGui set up for this window: a context, the fonts, the OpenGL 3 renderer, and the
// engine's GUI backend drawing through it. Input does not go through ImGui: the engine's GUI
// reads the engine's input, and ImGui only draws.
class ImGuiLayer {
public:
    ImGuiLayer() = default;
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;
    ~ImGuiLayer();

    // Needs the window's GL context current. False (with a reason) when the renderer cannot start.
    bool Init(const char** reason);
    // Starts ImGui's frame for a drawable of that size; the GUI backend draws from here on.
    void NewFrame(int width, int height, float deltaSeconds);
    // Draws what the frame collected over whatever the window shows.
    void Render();
    void Shutdown();

    ImGuiGuiBackend& gui() { return *gui_; }
    TextDrawer& text() { return *text_; }
    // The canvas of the game's UI, drawn under the GUI (the developer console stays on top).
    ImDrawList* canvasList() { return ImGui::GetBackgroundDrawList(); }
    bool hasDejaVu() const { return dejaVu_; }

private:
    ImGuiContext* context_ = nullptr;
    bool rendererUp_ = false;
    bool dejaVu_ = false;
    FontSet fonts_;
    std::unique_ptr<ImGuiGuiBackend> gui_;
    std::unique_ptr<TextDrawer> text_;
};

}  // namespace engine::desktop
