/*
 * Runs an immediate-mode GUI: the caller's drawing code is run once per event, and each control
 * draws itself and answers that event on the spot. BeginFrame turns the frame's input into a list
 * of Layout, keys and characters, clicks and Repaint; the caller then wraps its controls in
 * BeginPass and EndPass for each index below passCount. Skin, tint, pending name and scroll depth
 * start afresh in a valid pass, while focus and caret carry over between frames. Drawing,
 * measuring and click tests go to the backend.
 */
#include "engine/gui/gui.h"

#include <algorithm>
#include <vector>

#include "engine/gui/headless_gui_backend.h"
#include "engine/runtime/engine_state.h"

namespace engine {

namespace {

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Everything the GUI remembers between calls. The event list and the strings keep their
// capacity from frame to frame.
struct GuiState {
    // Not owned; null selects the headless backend.
    GuiBackend* backend = nullptr;
    GuiSkin defaultSkin;
    const GuiSkin* skin = nullptr;
    Color color = kWhite;

    std::vector<GuiEvent> events;
    // Only the first eventCount entries belong to this frame; those behind them are leftovers kept
    // for their capacity.
    int eventCount = 0;
    GuiEvent current;

    std::string nextControlName;
    std::string controlName;  // name taken by the control being drawn
    std::string focused;
    // A byte offset into the focused field's text, brought back into range when that field is next
    // drawn.
    std::size_t caret = 0;
    bool caretToEnd = false;
    int scrollDepth = 0;

    // Reuses an old entry when there is one, so its leftover key and text must be cleared. The
    // reference is good only until the next call, which may grow the vector.
    GuiEvent& AddEvent(GuiEventType type) {
        if (eventCount == static_cast<int>(events.size())) {
            events.emplace_back();
        }
        GuiEvent& event = events[static_cast<std::size_t>(eventCount++)];
        event.type = type;
        event.keyCode = KeyCode::None;
        event.character.clear();
        return event;
    }
};

GuiState& State() {
    return EngineState::Slot<GuiState>();
}

GuiBackend& Backend() {
    GuiState& state = State();
    return state.backend != nullptr ? *state.backend : DefaultHeadlessGuiBackend();
}

// The name set for the control being drawn; the next control is unnamed again.
const std::string& TakeControlName() {
    GuiState& state = State();
    // Swapping rather than copying lets both strings keep their buffers. The returned reference
    // holds this name until the next control takes its own.
    state.controlName.swap(state.nextControlName);
    state.nextControlName.clear();
    return state.controlName;
}

// Reads the length from the lead byte: 0xC3 gives 2, for example. Any byte that fits no shorter
// pattern counts as 4, so the caller must cap the result at the bytes left.
std::size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 3;
    }
    return 4;
}

// A control character in typed text is the key that types it; the others have no key here.
KeyCode ControlKey(unsigned char c) {
    switch (c) {
        case '\t':
            return KeyCode::Tab;
        case '\n':
        case '\r':
            return KeyCode::Return;
        case '\b':
            return KeyCode::Backspace;
        case 0x1B:
            return KeyCode::Escape;
        default:
            return KeyCode::None;
    }
}

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Start of the UTF-8 character before `at` (at > 0).
std::size_t PreviousCharacter(const std::string& text, std::size_t at) {
    std::size_t start = at - 1;
    while (start > 0 && IsContinuation(text[start])) {
        --start;
    }
    return start;
}

// Start of the UTF-8 character after the one at `at` (the end when none).
std::size_t NextCharacter(const std::string& text, std::size_t at) {
    if (at >= text.size()) {
        return text.size();
    }
    std::size_t next = at + 1;
    while (next < text.size() && IsContinuation(text[next])) {
        ++next;
    }
    return next;
}

}  // namespace

void Gui::SetBackend(GuiBackend* backend) {
    State().backend = backend;
}

GuiBackend& Gui::backend() {
    return Backend();
}

int Gui::BeginFrame() {
    GuiState& state = State();
    GuiBackend& backend = Backend();
    backend.BeginFrame();
    // Resets the count alone, keeping the entries for reuse.
    state.eventCount = 0;
    state.AddEvent(GuiEventType::Layout);
    // Key presses and typed characters in the order they came, one event each, so a line typed
    // and entered before the next is typed is its own line.
    for (const InputEvent& input : Input::events()) {
        if (input.kind == InputEvent::Kind::Key) {
            state.AddEvent(GuiEventType::KeyDown).keyCode = input.key;
            continue;
        }
        const std::string_view typed = Input::TextOf(input);
        for (std::size_t i = 0; i < typed.size();) {
            // The cap keeps a character cut off at the end of the text from reaching past it.
            const std::size_t length =
                std::min(Utf8Length(static_cast<unsigned char>(typed[i])), typed.size() - i);
            // Control characters become key presses, so a typed tab or line break reaches controls
            // as Tab or Return. Other bytes below 0x20, and 0x7F, are dropped; the unsigned cast
            // lets the lead bytes of longer characters, 0x80 and up, pass the test.
            const KeyCode control = ControlKey(static_cast<unsigned char>(typed[i]));
            if (control != KeyCode::None) {
                state.AddEvent(GuiEventType::KeyDown).keyCode = control;
            } else if (static_cast<unsigned char>(typed[i]) >= 0x20 && typed[i] != 0x7F) {
                state.AddEvent(GuiEventType::KeyDown).character.assign(typed.substr(i, length));
            }
            i += length;
        }
    }
    // One event per click, so each click gets a pass of its own.
    for (int i = 0; i < backend.clickCount(); ++i) {
        state.AddEvent(GuiEventType::MouseUp);
    }
    state.AddEvent(GuiEventType::Repaint);
    return state.eventCount;
}

int Gui::passCount() {
    return State().eventCount;
}

void Gui::BeginPass(int index) {
    GuiState& state = State();
    // An index outside the frame becomes an empty Layout event, and the backend is not told of a
    // pass.
    if (index < 0 || index >= state.eventCount) {
        state.current.type = GuiEventType::Layout;
        state.current.keyCode = KeyCode::None;
        state.current.character.clear();
        return;
    }
    const GuiEvent& event = state.events[static_cast<std::size_t>(index)];
    state.current.type = event.type;
    state.current.keyCode = event.keyCode;
    state.current.character.assign(event.character);
    // Clicks come after the key events, just before the closing Repaint.
    int clickIndex = -1;
    if (event.type == GuiEventType::MouseUp) {
        // With Layout, two keys, two clicks and Repaint there are 6 events, so the clicks start at
        // 6 - 1 - 2 = 3 and index 4 is click 1. The backend's click count must therefore not
        // change after BeginFrame.
        clickIndex = index - (state.eventCount - 1 - Backend().clickCount());
    }
    // Keeps settings made in one pass from leaking into the next.
    state.skin = nullptr;
    state.color = kWhite;
    state.nextControlName.clear();
    state.scrollDepth = 0;
    Backend().BeginPass(index, state.current, clickIndex);
}

void Gui::EndPass() {
    GuiState& state = State();
    // A scroll view left open by a pass that stopped early is closed here.
    while (state.scrollDepth > 0) {
        EndScrollView();
    }
}

GuiEvent& Gui::currentEvent() {
    return State().current;
}

const GuiSkin& Gui::skin() {
    const GuiState& state = State();
    return state.skin != nullptr ? *state.skin : state.defaultSkin;
}

void Gui::skin(const GuiSkin* skin) {
    // Only the pointer is kept, so the skin must live as long as it is in use; null returns to the
    // default one.
    State().skin = skin;
}

Color Gui::color() {
    return State().color;
}

void Gui::color(const Color& tint) {
    State().color = tint;
}

void Gui::Label(const Rect& rect, std::string_view text) {
    Label(rect, text, skin().label);
}

void Gui::Label(const Rect& rect, std::string_view text, const GuiStyle& style) {
    // Labels take the pending name too, so it cannot slip on to the next control.
    Backend().Draw(GuiBackend::Kind::Label, rect, text, &style, State().color, TakeControlName());
}

bool Gui::Button(const Rect& rect, std::string_view text) {
    return Button(rect, text, skin().button);
}

bool Gui::Button(const Rect& rect, std::string_view text, const GuiStyle& style) {
    GuiState& state = State();
    GuiBackend& backend = Backend();
    backend.Draw(GuiBackend::Kind::Button, rect, text, &style, state.color, TakeControlName());
    // The button is drawn in every pass but can return true only in a click's pass. Use marks the
    // event as handled.
    if (state.current.type == GuiEventType::MouseUp && backend.IsClicked(rect, text)) {
        state.current.Use();
        return true;
    }
    return false;
}

bool Gui::TextField(const Rect& rect, std::string& text) {
    return TextField(rect, text, skin().textField);
}

bool Gui::TextField(const Rect& rect, std::string& text, const GuiStyle& style) {
    GuiState& state = State();
    const std::string& name = TakeControlName();
    // An unnamed field can never hold the focus, even when the focused name is empty.
    const bool focused = !name.empty() && name == state.focused;
    bool changed = false;
    if (focused) {
        // The move to the end waits until here because only the field knows its text.
        if (state.caretToEnd) {
            state.caret = text.size();
            state.caretToEnd = false;
        }
        // The caller may have replaced the text since the last pass. The caret is cut to its
        // length and then moved back to the start of a character: at 1 inside a two-byte letter it
        // goes to 0.
        state.caret = std::min(state.caret, text.size());
        while (state.caret > 0 && state.caret < text.size() && IsContinuation(text[state.caret])) {
            --state.caret;
        }
        GuiEvent& event = state.current;
        // A pass carries at most one key or character. Keys not handled here, such as Return and
        // Tab, are left unused for the caller.
        if (event.type == GuiEventType::KeyDown) {
            if (!event.character.empty()) {
                text.insert(state.caret, event.character);
                state.caret += event.character.size();
                changed = true;
                event.Use();
            } else if (event.keyCode == KeyCode::Backspace) {
                if (state.caret > 0) {
                    // In a text of one plain letter and one two-byte letter with the caret at 3,
                    // the start is 1, so two bytes go and the caret lands on 1.
                    const std::size_t start = PreviousCharacter(text, state.caret);
                    text.erase(start, state.caret - start);
                    state.caret = start;
                    changed = true;
                }
                event.Use();
            } else if (event.keyCode == KeyCode::Delete) {
                if (state.caret < text.size()) {
                    text.erase(state.caret, NextCharacter(text, state.caret) - state.caret);
                    changed = true;
                }
                event.Use();
            } else if (event.keyCode == KeyCode::LeftArrow) {
                state.caret = state.caret > 0 ? PreviousCharacter(text, state.caret) : 0;
                event.Use();
            } else if (event.keyCode == KeyCode::RightArrow) {
                state.caret = NextCharacter(text, state.caret);
                event.Use();
            }
        }
    }
    // Drawn after the edit, so the backend gets the new text in the same pass.
    Backend().Draw(GuiBackend::Kind::TextField, rect, text, &style, state.color, name);
    return changed;
}

void Gui::DrawImage(const Rect& rect, std::string_view image) {
    Backend().Draw(GuiBackend::Kind::Image, rect, image, nullptr, State().color, TakeControlName());
}

glm::vec2 Gui::BeginScrollView(const Rect& position, glm::vec2 scrollPosition,
                               const Rect& viewRect) {
    GuiState& state = State();
    ++state.scrollDepth;
    // Content smaller than the view gives 0, which also keeps the clamp's bounds in order. Content
    // 500 high in a 300 high view gives 200, so a scroll of 250 comes back as 200.
    const float maxX = std::max(0.0f, viewRect.width - position.width);
    const float maxY = std::max(0.0f, viewRect.height - position.height);
    const glm::vec2 clamped{std::clamp(scrollPosition.x, 0.0f, maxX),
                            std::clamp(scrollPosition.y, 0.0f, maxY)};
    GuiBackend& backend = Backend();
    backend.Draw(GuiBackend::Kind::BeginScrollView, position, {}, nullptr, state.color,
                 TakeControlName());
    backend.ScrollView(position, clamped, viewRect);
    return clamped;
}

void Gui::EndScrollView() {
    GuiState& state = State();
    // An extra call sends nothing to the backend, which keeps begins and ends paired.
    if (state.scrollDepth == 0) {
        return;
    }
    --state.scrollDepth;
    Backend().Draw(GuiBackend::Kind::EndScrollView, {}, {}, nullptr, state.color, {});
}

void Gui::SetNextControlName(std::string_view name) {
    State().nextControlName.assign(name);
}

void Gui::FocusControl(std::string_view name) {
    GuiState& state = State();
    // Asking again for the name already focused leaves the caret alone, so this may be called each
    // frame. An empty name takes the focus away from every field.
    if (state.focused != name) {
        state.focused.assign(name);
        // A field that takes the focus puts its caret after its text.
        state.caretToEnd = true;
    }
}

const std::string& Gui::GetNameOfFocusedControl() {
    return State().focused;
}

void Gui::MoveCaretToEnd() {
    State().caretToEnd = true;
}

std::size_t Gui::caretIndex() {
    return State().caret;
}

glm::vec2 Gui::CalcSize(const GuiStyle& style, std::string_view text) {
    return Backend().CalcSize(style, text);
}

float Gui::CalcHeight(const GuiStyle& style, std::string_view text, float width) {
    return Backend().CalcHeight(style, text, width);
}

}  // namespace engine
