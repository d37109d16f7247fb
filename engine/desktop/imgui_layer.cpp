/*
 * Owns the life of ImGui in the window. Init must succeed before the first frame; each frame then
 * runs NewFrame, the drawing calls and Render in that order. Shutdown also serves the destructor
 * and a failed Init, so it tests each piece before releasing it.
 */
#include "engine/desktop/imgui_layer.h"

#include <imgui_impl_opengl3.h>

#include "engine/desktop/gl_profile.h"
#include "engine/gui/gui.h"

namespace engine::desktop {

ImGuiLayer::~ImGuiLayer() {
    Shutdown();
}

bool ImGuiLayer::Init(const char** reason) {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Null names keep ImGui from writing its settings and log files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    dejaVu_ = fonts_.Load(*io.Fonts);
    if (!ImGui_ImplOpenGL3_Init(RS_GLSL_VERSION_LINE)) {
        if (reason != nullptr) {
            *reason = "the OpenGL renderer of the GUI did not start";
        }
        Shutdown();
        return false;
    }
    rendererUp_ = true;
    gui_ = std::make_unique<ImGuiGuiBackend>(fonts_);
    text_ = std::make_unique<TextDrawer>(fonts_);
    Gui::SetBackend(gui_.get());
    return true;
}

void ImGuiLayer::NewFrame(int width, int height, float deltaSeconds) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    // ImGui needs a positive time step, so a zero or negative one counts as 1/60 s.
    io.DeltaTime = deltaSeconds > 0.0f ? deltaSeconds : 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    gui_->SetDrawList(ImGui::GetForegroundDrawList());
}

void ImGuiLayer::Render() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void ImGuiLayer::Shutdown() {
    if (gui_ != nullptr) {
        // Unregisters the backend before it is destroyed, but leaves another one installed since
        // then in place.
        if (&Gui::backend() == gui_.get()) {
            Gui::SetBackend(nullptr);
        }
        gui_.reset();
    }
    text_.reset();
    if (rendererUp_) {
        // The renderer keeps its data in the ImGui context, so it goes first.
        ImGui_ImplOpenGL3_Shutdown();
        rendererUp_ = false;
    }
    if (context_ != nullptr) {
        ImGui::DestroyContext(context_);
        context_ = nullptr;
    }
}

}  // namespace engine::desktop
