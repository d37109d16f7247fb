#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/gui/gui_style.h"
#include "engine/input/input.h"
#include "engine/render/color.h"
#include "engine/ui/rect.h"

// The immediate-mode GUI: controls are functions called every GUI pass; what they draw and how
// they react depends on the pass's one event. A frame runs a Layout pass, one pass per input
// event (typed characters and key presses as KeyDown, clicks as MouseUp) and a Repaint pass.
//
// Coordinates are pixels with the origin at the top-left corner of the screen, y pointing down;
// inside a scroll view they are relative to the view's content.
namespace engine {

enum class GuiEventType { Layout, Repaint, KeyDown, MouseUp, Used };

struct GuiEvent {
    GuiEventType type = GuiEventType::Layout;
    KeyCode keyCode = KeyCode::None;
    // The typed character (UTF-8) of a KeyDown that carries text; empty otherwise.
    std::string character;

    bool isKey() const { return type == GuiEventType::KeyDown; }
    // Marks the event as handled: later controls of the pass ignore it.
    void Use() { type = GuiEventType::Used; }
};

// What a backend does for the GUI: measure text, show controls and say which control the
// pointer clicked. The headless backend records every call; the desktop one draws.
class GuiBackend {
public:
    enum class Kind { Label, Button, TextField, Image, BeginScrollView, EndScrollView };

    virtual ~GuiBackend() = default;

    // Size of the text on one line per "\n" (no wrapping), tags of rich text not counted.
    virtual glm::vec2 CalcSize(const GuiStyle& style, std::string_view text) const = 0;
    // Height of the text broken into lines no wider than `width` when the style wraps.
    virtual float CalcHeight(const GuiStyle& style, std::string_view text, float width) const = 0;

    // One control of the current pass. `style` is null for images and scroll view ends.
    virtual void Draw(Kind kind, const Rect& rect, std::string_view text, const GuiStyle* style,
                      const Color& color, std::string_view controlName) = 0;
    // Follows Draw(BeginScrollView): where the view's content sits, so that a backend can clip
    // and offset the controls drawn until the matching EndScrollView.
    virtual void ScrollView(const Rect& /*position*/, glm::vec2 /*scroll*/,
                            const Rect& /*viewRect*/) {}
    // Whether the MouseUp event of this pass hit the button at `rect` labelled `text`.
    virtual bool IsClicked(const Rect& rect, std::string_view text) const = 0;

    // Called at the start of each frame's passes, before the events are gathered.
    virtual void BeginFrame() {}
    // Clicks of this frame, one MouseUp pass each.
    virtual int clickCount() const { return 0; }
    // Called before each pass; `clickIndex` tells which click a MouseUp pass carries (else -1).
    virtual void BeginPass(int /*passIndex*/, const GuiEvent& /*event*/, int /*clickIndex*/) {}
};

class Gui {
public:
    Gui() = delete;

    // The backend that measures and shows controls; null restores the built-in headless one.
    static void SetBackend(GuiBackend* backend);
    static GuiBackend& backend();

    // --- Frame driving (the frame loop calls these around the OnGUI callbacks) ---
    // Gathers this frame's events from the input state; returns the number of passes.
    static int BeginFrame();
    static int passCount();
    static void BeginPass(int index);
    static void EndPass();
    // BeginFrame, then for every pass: BeginPass, onGui(), EndPass.
    template <class OnGui>
    static void RunFrame(OnGui&& onGui) {
        const int passes = BeginFrame();
        for (int i = 0; i < passes; ++i) {
            BeginPass(i);
            onGui();
            EndPass();
        }
    }

    // --- State of the pass ---
    static GuiEvent& currentEvent();
    static const GuiSkin& skin();
    static void skin(const GuiSkin* skin);  // null: the default skin
    static Color color();
    static void color(const Color& tint);

    // --- Controls ---
    static void Label(const Rect& rect, std::string_view text);
    static void Label(const Rect& rect, std::string_view text, const GuiStyle& style);
    // True in the pass of a click on it.
    static bool Button(const Rect& rect, std::string_view text);
    static bool Button(const Rect& rect, std::string_view text, const GuiStyle& style);
    // A one-line editable text. While it has the keyboard focus it takes the pass's typed
    // characters and Backspace (events already used by the caller are left alone). Edits `text`
    // in place and answers whether it changed.
    static bool TextField(const Rect& rect, std::string& text);
    static bool TextField(const Rect& rect, std::string& text, const GuiStyle& style);
    static void DrawImage(const Rect& rect, std::string_view image);
    // Scroll view over `position` showing `viewRect` (content coordinates); returns the scroll
    // offset clamped to the content. Controls until EndScrollView are in content coordinates.
    static glm::vec2 BeginScrollView(const Rect& position, glm::vec2 scrollPosition,
                                     const Rect& viewRect);
    static void EndScrollView();

    // --- Keyboard focus ---
    // Names the next control drawn.
    static void SetNextControlName(std::string_view name);
    // Gives the keyboard focus to the named control; an empty name drops the focus.
    static void FocusControl(std::string_view name);
    static const std::string& GetNameOfFocusedControl();
    // Puts the caret of the focused text field after its last character.
    static void MoveCaretToEnd();
    // Caret of the focused text field, in bytes from the start of its text.
    static std::size_t caretIndex();

    // --- Measuring ---
    static glm::vec2 CalcSize(const GuiStyle& style, std::string_view text);
    static float CalcHeight(const GuiStyle& style, std::string_view text, float width);
};

}  // namespace engine
