#pragma once

#include <string>
#include <vector>

#include <imgui.h>

#include "engine/desktop/text_drawer.h"
#include "engine/gui/gui.h"

namespace engine::desktop {

// The immediate-mode GUI drawn with Dear ImGui's draw lists and fonts: text is measured with the
// font the window shows, controls are drawn in the Repaint pass, and a click is a release of the
// primary pointer button inside the control's rectangle (inside every scroll view around it).
// The controls' logic (focus, editing) stays in the engine's GUI; this only measures, draws and
// hit-tests.
class ImGuiGuiBackend final : public GuiBackend {
public:
    explicit ImGuiGuiBackend(const FontSet& fonts);

    glm::vec2 CalcSize(const GuiStyle& style, std::string_view text) const override;
    float CalcHeight(const GuiStyle& style, std::string_view text, float width) const override;
    void Draw(Kind kind, const Rect& rect, std::string_view text, const GuiStyle* style,
              const Color& color, std::string_view controlName) override;
    void ScrollView(const Rect& position, glm::vec2 scroll, const Rect& viewRect) override;
    bool IsClicked(const Rect& rect, std::string_view text) const override;
    void BeginFrame() override;
    int clickCount() const override { return static_cast<int>(clicks_.size()); }
    void BeginPass(int passIndex, const GuiEvent& event, int clickIndex) override;

    // Where the draw commands go; null draws nothing (measuring and clicks still work).
    void SetDrawList(ImDrawList* list) { list_ = list; }
    // Adds a click at a point of the GUI's coordinates (top-left origin) for the next frame.
    void AddClick(glm::vec2 point) { pendingClicks_.push_back(point); }

private:
    struct ScrollFrame {
        glm::vec2 offset;  // content to screen: screen = content + offset
        Rect clip;         // in screen coordinates
    };

    glm::vec2 ToScreen(glm::vec2 content) const;
    Rect ToScreen(const Rect& rect) const;
    void DrawBackground(const Rect& screen, std::string_view name, const Color& tint,
                        bool focused);

    mutable TextDrawer text_;
    ImDrawList* list_ = nullptr;
    std::vector<glm::vec2> pendingClicks_;
    std::vector<glm::vec2> clicks_;
    std::vector<ScrollFrame> scrolls_;
    int clickIndex_ = -1;
    bool repaint_ = false;
};

}  // namespace engine::desktop
