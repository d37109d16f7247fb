/*
 * Turns the GUI's control calls into ImGui draw commands and answers its click queries. BeginFrame
 * fixes the clicks of the frame, BeginPass then picks one of them and decides whether the pass
 * draws, and the control calls that follow depend on both. Drawing and hit-testing share one stack
 * of scroll views: ScrollView pushes, the EndScrollView kind in Draw pops, and in the Repaint pass
 * ImGui's clip stack moves with it. Control rectangles arrive in content coordinates and go
 * through ToScreen before use.
 */
#include "engine/desktop/imgui_gui_backend.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/runtime/screen.h"

namespace engine::desktop {
namespace {

constexpr float kFieldPadding = 6.0f;

// Measuring and drawing both start from these options, so a size computed for a style matches the
// text drawn with it.
TextDrawer::Options OptionsOf(const GuiStyle& style) {
    TextDrawer::Options options;
    options.size = static_cast<float>(style.effectiveFontSize());
    options.wrap = style.wordWrap;
    options.richText = style.richText;
    return options;
}

// Multiplies per channel, so a white tint changes nothing and a tint alpha of 0.5 turns a base
// alpha of 0.92 into 0.46.
Color Tinted(const Color& base, const Color& tint) {
    return {base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a};
}

// The right and bottom edges are outside, so two controls sharing an edge never both take one
// click, and an empty rectangle takes none.
bool Contains(const Rect& rect, glm::vec2 point) {
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y &&
           point.y < rect.y + rect.height;
}

// Rectangles that do not meet give size 0, not a negative one: spans 0..10 and 20..30 give x0 =
// 20, x1 = 10 and width 0, which Contains rejects.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

ImGuiGuiBackend::ImGuiGuiBackend(const FontSet& fonts) : text_(fonts) {
    // Starting capacity, not a limit.
    pendingClicks_.reserve(8);
    clicks_.reserve(8);
    scrolls_.reserve(8);
}

glm::vec2 ImGuiGuiBackend::CalcSize(const GuiStyle& style, std::string_view text) const {
    TextDrawer::Options options = OptionsOf(style);
    // There is no width to wrap to here, whatever the style asks for.
    options.wrap = false;
    const ImVec2 size = text_.Measure(text, options, 0.0f);
    return {size.x, size.y};
}

float ImGuiGuiBackend::CalcHeight(const GuiStyle& style, std::string_view text,
                                  float width) const {
    return text_.Measure(text, OptionsOf(style), width).y;
}

glm::vec2 ImGuiGuiBackend::ToScreen(glm::vec2 content) const {
    // The innermost offset is enough: ScrollView builds it from a position already converted
    // through the outer views.
    return scrolls_.empty() ? content : content + scrolls_.back().offset;
}

Rect ImGuiGuiBackend::ToScreen(const Rect& rect) const {
    const glm::vec2 corner = ToScreen(glm::vec2(rect.x, rect.y));
    return {corner.x, corner.y, rect.width, rect.height};
}

void ImGuiGuiBackend::BeginFrame() {
    // Queued clicks become this frame's, and last frame's are dropped, so a click lives for one
    // frame.
    clicks_.swap(pendingClicks_);
    pendingClicks_.clear();
    // A release of the primary button is a click where the pointer is, as it is on screen
    // (y down from the top).
    if (Input::GetMouseButtonUp(0)) {
        const glm::vec2 pointer = Input::mousePosition();
        // Input measures y up from the bottom: in a window 720 high, a pointer at y 700 becomes
        // 20.
        clicks_.push_back({pointer.x, static_cast<float>(Screen::height()) - pointer.y});
    }
}

void ImGuiGuiBackend::BeginPass(int /*passIndex*/, const GuiEvent& event, int clickIndex) {
    clickIndex_ = clickIndex;
    repaint_ = event.type == GuiEventType::Repaint;
    // Each pass opens its scroll views anew; one left open would shift every later control.
    scrolls_.clear();
}

void ImGuiGuiBackend::ScrollView(const Rect& position, glm::vec2 scroll, const Rect& viewRect) {
    const Rect screen = ToScreen(position);
    ScrollFrame frame;
    // With a view at screen y 50, a viewRect at 0 and a scroll of 30, the offset is 20, so content
    // at y 30 lands on the view's top edge.
    frame.offset = glm::vec2(screen.x - viewRect.x - scroll.x, screen.y - viewRect.y - scroll.y);
    // Cut to the parent's clip, so a nested view takes no clicks where its parent hides it.
    frame.clip = scrolls_.empty() ? screen : Intersect(screen, scrolls_.back().clip);
    scrolls_.push_back(frame);
    if (repaint_ && list_ != nullptr) {
        list_->PushClipRect(ImVec2(frame.clip.x, frame.clip.y),
                            ImVec2(frame.clip.x + frame.clip.width, frame.clip.y + frame.clip.height),
                            true);
    }
}

bool ImGuiGuiBackend::IsClicked(const Rect& rect, std::string_view /*text*/) const {
    // An index outside the list, such as -1, means the pass carries no click.
    if (clickIndex_ < 0 || clickIndex_ >= clickCount()) {
        return false;
    }
    const glm::vec2 click = clicks_[static_cast<std::size_t>(clickIndex_)];
    if (!scrolls_.empty() && !Contains(scrolls_.back().clip, click)) {
        return false;  // the button is scrolled out of sight there
    }
    return Contains(ToScreen(rect), click);
}

void ImGuiGuiBackend::DrawBackground(const Rect& screen, std::string_view name,
                                     const Color& tint, bool focused) {
    if (name.empty() || list_ == nullptr) {
        return;
    }
    const ImVec2 a(screen.x, screen.y);
    const ImVec2 b(screen.x + screen.width, screen.y + screen.height);
    // A quarter of the shorter side, at most 8: a button 20 high gets 5, one 32 or higher gets 8.
    const float rounding = std::min(8.0f, std::min(screen.width, screen.height) * 0.25f);
    if (name == "button") {
        list_->AddRectFilled(a, b, ToImColor(Tinted({0.26f, 0.30f, 0.42f, 0.92f}, tint)), rounding);
        list_->AddRect(a, b, ToImColor(Tinted({1.0f, 1.0f, 1.0f, 0.25f}, tint)), rounding);
    } else if (name == "textfield") {
        list_->AddRectFilled(a, b, ToImColor(Tinted({0.05f, 0.06f, 0.09f, 0.92f}, tint)), 4.0f);
        const Color border = focused ? Color{0.45f, 0.75f, 1.0f, 1.0f} : Color{1, 1, 1, 0.3f};
        list_->AddRect(a, b, ToImColor(Tinted(border, tint)), 4.0f, 0, focused ? 2.0f : 1.0f);
    } else if (name == "suggestion_active") {
        list_->AddRectFilled(a, b, ToImColor(Tinted({0.30f, 0.50f, 0.85f, 0.85f}, tint)), 3.0f);
    } else {
        // A named picture the GUI has no texture for: a dark panel, so text on it is readable.
        list_->AddRectFilled(a, b, ToImColor(Tinted({0.03f, 0.04f, 0.07f, 0.82f}, tint)));
    }
}

void ImGuiGuiBackend::Draw(Kind kind, const Rect& rect, std::string_view text,
                           const GuiStyle* style, const Color& color,
                           std::string_view controlName) {
    // Handled before the repaint test because ScrollView pushes in every pass; the clip rectangle
    // is popped under the same condition that pushed it.
    if (kind == Kind::EndScrollView) {
        if (!scrolls_.empty()) {
            scrolls_.pop_back();
            if (repaint_ && list_ != nullptr) {
                list_->PopClipRect();
            }
        }
        return;
    }
    if (!repaint_ || list_ == nullptr || kind == Kind::BeginScrollView) {
        return;
    }
    const Rect screen = ToScreen(rect);
    if (kind == Kind::Image) {
        // For an image the text is the picture's name. DrawBackground skips empty names, so a
        // nameless image is given one that reaches the dark panel.
        DrawBackground(screen, text.empty() ? std::string_view("panel") : text, color, false);
        return;
    }
    if (style == nullptr) {
        return;
    }
    // The empty test keeps unnamed controls from matching an empty focused name.
    const bool focused = !controlName.empty() && controlName == Gui::GetNameOfFocusedControl();
    DrawBackground(screen, style->background, color, focused);
    TextDrawer::Options options = OptionsOf(*style);
    const Color textColor = Tinted(style->textColor, color);
    switch (kind) {
        case Kind::Button:
            options.horizontal = HAlign::Center;
            options.vertical = VAlign::Middle;
            text_.Draw(*list_, screen, text, textColor, options);
            break;
        case Kind::TextField: {
            options.vertical = VAlign::Middle;
            options.wrap = false;
            const Rect inner{screen.x + kFieldPadding, screen.y, screen.width - 2 * kFieldPadding,
                             screen.height};
            // Clips to the whole field, so long unwrapped text does not spill over its neighbours.
            list_->PushClipRect(ImVec2(screen.x, screen.y),
                                ImVec2(screen.x + screen.width, screen.y + screen.height), true);
            text_.Draw(*list_, inner, text, textColor, options);
            if (focused) {
                // The caret: after the text up to the caret, blinking twice a second.
                const std::size_t caret = std::min(Gui::caretIndex(), text.size());
                TextDrawer::Options plain = options;
                plain.richText = false;
                const float x = inner.x + text_.Measure(text.substr(0, caret), plain, 0.0f).x;
                // Shown for the first 0.6 of each second and hidden for the rest.
                const bool on = std::fmod(ImGui::GetTime(), 1.0) < 0.6;
                if (on) {
                    const float h = options.size;
                    const float y = screen.y + (screen.height - h) * 0.5f;
                    list_->AddLine(ImVec2(x + 1.0f, y), ImVec2(x + 1.0f, y + h),
                                   ToImColor(textColor), 2.0f);
                }
            }
            // Balances the push above whether or not the field has focus.
            list_->PopClipRect();
            break;
        }
        default:
            text_.Draw(*list_, screen, text, textColor, options);
            break;
    }
}

}  // namespace engine::desktop
