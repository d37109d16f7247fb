/*
 * Keeps one shared input state that InputFeed writes and Input reads. BeginFrame has to run before
 * a frame's events are fed: it clears what lasts one frame, while held keys, held buttons and the
 * mouse position stay. Touches go through SetTouch, which shows one phase per finger and frame,
 * queues what comes too early for later frames and drives the mouse from the first finger. The
 * name functions at the end translate between key codes and lower-case names and do not touch the
 * state.
 */
#include "engine/input/input.h"

#include <array>
#include <cctype>

#include "engine/runtime/engine_state.h"

namespace engine {
namespace {

struct CarriedTouch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Moved;
    glm::vec2 position{0.0f, 0.0f};
};
// Moves of a finger fold into one, so a frame carries at most a lift, a new press and a move
// for each finger.
constexpr int kMaxCarriedTouches = InputFeed::kMaxTouches * 3;

bool Settled(TouchPhase phase) {
    return phase == TouchPhase::Began || phase == TouchPhase::Ended ||
           phase == TouchPhase::Canceled;
}

bool IsMove(TouchPhase phase) {
    return phase == TouchPhase::Moved || phase == TouchPhase::Stationary;
}

struct InputState {
    // Held flags last until the release arrives; the down and up flags below are cleared by
    // BeginFrame. A key pressed and released within one frame has both of those set and is not
    // held.
    std::array<bool, kKeyCodeCount> held{};
    std::array<bool, kKeyCodeCount> down{};
    std::array<bool, kKeyCodeCount> up{};
    std::array<KeyCode, InputFeed::kMaxKeyEvents> keyEvents{};
    int keyEventCount = 0;
    std::array<InputEvent, InputFeed::kMaxEvents> events{};
    int eventCount = 0;
    std::string text;
    std::array<bool, InputFeed::kMouseButtons> mouseHeld{};
    std::array<bool, InputFeed::kMouseButtons> mouseDown{};
    std::array<bool, InputFeed::kMouseButtons> mouseUp{};
    glm::vec2 mouse{0.0f, 0.0f};
    std::array<Touch, InputFeed::kMaxTouches> touches{};
    int touchCount = 0;
    // The finger the pointer follows (the first one down while none was), or -1.
    int pointerFinger = -1;
    // Touch events that came after a finger's phase for the frame was settled, for the next
    // frames, in the order they came.
    std::array<CarriedTouch, kMaxCarriedTouches> carried{};
    int carriedCount = 0;
};

InputState& State() {
    return EngineState::Slot<InputState>();
}

// The same number indexes held, down and up, so the range ends before kKeyCodeCount; code 0 is
// refused as well.
bool ValidKey(KeyCode key) {
    const int k = static_cast<int>(key);
    return k > 0 && k < kKeyCodeCount;
}

bool ValidButton(int button) {
    return button >= 0 && button < InputFeed::kMouseButtons;
}

struct KeyName {
    std::string_view name;
    KeyCode key;
};

constexpr std::array<KeyName, 21> kKeyNames{{
    {"backquote", KeyCode::BackQuote},
    {"return", KeyCode::Return},
    {"tab", KeyCode::Tab},
    {"up", KeyCode::UpArrow},
    {"down", KeyCode::DownArrow},
    {"left", KeyCode::LeftArrow},
    {"right", KeyCode::RightArrow},
    {"escape", KeyCode::Escape},
    {"backspace", KeyCode::Backspace},
    {"space", KeyCode::Space},
    {"delete", KeyCode::Delete},
    {"0", KeyCode::Alpha0},
    {"1", KeyCode::Alpha1},
    {"2", KeyCode::Alpha2},
    {"3", KeyCode::Alpha3},
    {"4", KeyCode::Alpha4},
    {"5", KeyCode::Alpha5},
    {"6", KeyCode::Alpha6},
    {"7", KeyCode::Alpha7},
    {"8", KeyCode::Alpha8},
    {"9", KeyCode::Alpha9},
}};

// A letter's index is its distance from KeyCode::A, so the letter codes must be consecutive and in
// this order.
constexpr std::array<std::string_view, 26> kLetters{"a", "b", "c", "d", "e", "f", "g", "h", "i",
                                                    "j", "k", "l", "m", "n", "o", "p", "q", "r",
                                                    "s", "t", "u", "v", "w", "x", "y", "z"};

}  // namespace

bool Input::GetKeyDown(KeyCode key) {
    return ValidKey(key) && State().down[static_cast<int>(key)];
}
bool Input::GetKey(KeyCode key) {
    return ValidKey(key) && State().held[static_cast<int>(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return ValidKey(key) && State().up[static_cast<int>(key)];
}

bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && State().mouseDown[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && State().mouseUp[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButton(int button) {
    return ValidButton(button) && State().mouseHeld[static_cast<std::size_t>(button)];
}
glm::vec2 Input::mousePosition() {
    return State().mouse;
}

int Input::touchCount() {
    return State().touchCount;
}

Touch Input::GetTouch(int index) {
    const InputState& s = State();
    if (index < 0 || index >= s.touchCount) {
        return Touch{};
    }
    return s.touches[static_cast<std::size_t>(index)];
}

// The span looks into the live state: the next BeginFrame resets the count and later keys
// overwrite the entries, so copy what must outlast the frame.
std::span<const KeyCode> Input::keyEvents() {
    const InputState& s = State();
    return {s.keyEvents.data(), static_cast<std::size_t>(s.keyEventCount)};
}

const std::string& Input::inputString() {
    return State().text;
}

std::span<const InputEvent> Input::events() {
    const InputState& s = State();
    return {s.events.data(), static_cast<std::size_t>(s.eventCount)};
}

std::string_view Input::TextOf(const InputEvent& event) {
    if (event.kind != InputEvent::Kind::Text) {
        return {};
    }
    const std::string& text = State().text;
    // An event holds only offsets into the current frame's text. One kept from an earlier frame
    // may point past the end, where substr would throw; if it does not, it yields the new frame's
    // characters.
    if (event.textBegin > text.size()) {
        return {};
    }
    return std::string_view(text).substr(event.textBegin, event.textLength);
}

void InputFeed::BeginFrame() {
    InputState& s = State();
    s.down.fill(false);
    s.up.fill(false);
    s.keyEventCount = 0;
    s.eventCount = 0;
    s.text.clear();
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    // Packs the surviving touches to the front in their old order. Lifted and cancelled ones were
    // visible for their frame and go now.
    int kept = 0;
    for (int i = 0; i < s.touchCount; ++i) {
        Touch t = s.touches[static_cast<std::size_t>(i)];
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            continue;
        }
        // A finger that sends nothing this frame rests. This also unsettles a press from the last
        // frame, so that SetTouch can give the finger a new phase.
        t.phase = TouchPhase::Stationary;
        s.touches[static_cast<std::size_t>(kept++)] = t;
    }
    s.touchCount = kept;
    // What the last frame could not show comes now, as if it had just happened; what this frame
    // cannot show either is carried on again.
    const std::array<CarriedTouch, kMaxCarriedTouches> carried = s.carried;
    // Replaying can carry events again, which writes to s.carried, hence the copy. The count is
    // zeroed first, or HasCarried would find the old entries and nothing would ever be shown. Two
    // quick taps of a finger in one frame thus spread over four: press, lift, press, lift.
    const int count = s.carriedCount;
    s.carriedCount = 0;
    for (int i = 0; i < count; ++i) {
        const CarriedTouch& c = carried[static_cast<std::size_t>(i)];
        SetTouch(c.fingerId, c.phase, c.position);
    }
}

void InputFeed::KeyDown(KeyCode key) {
    if (!ValidKey(key)) {
        return;
    }
    InputState& s = State();
    const auto k = static_cast<std::size_t>(key);
    s.down[k] = true;
    s.held[k] = true;
    // When the lists are full the key is missing from them, but its down and held flags are still
    // set.
    if (s.keyEventCount < kMaxKeyEvents) {
        s.keyEvents[static_cast<std::size_t>(s.keyEventCount++)] = key;
    }
    if (s.eventCount < kMaxEvents) {
        InputEvent& event = s.events[static_cast<std::size_t>(s.eventCount++)];
        event = InputEvent{};
        event.kind = InputEvent::Kind::Key;
        event.key = key;
    }
}

void InputFeed::KeyUp(KeyCode key) {
    if (!ValidKey(key)) {
        return;
    }
    InputState& s = State();
    const auto k = static_cast<std::size_t>(key);
    s.up[k] = true;
    s.held[k] = false;
}

void InputFeed::Text(std::string_view utf8) {
    if (utf8.empty()) {
        return;
    }
    InputState& s = State();
    // The offset is taken before appending: after "ab", a "c" gets begin 2 and length 1. With the
    // event list full the text still reaches inputString, but without an event.
    const auto begin = static_cast<std::uint32_t>(s.text.size());
    s.text.append(utf8);
    if (s.eventCount < kMaxEvents) {
        InputEvent& event = s.events[static_cast<std::size_t>(s.eventCount++)];
        event = InputEvent{};
        event.kind = InputEvent::Kind::Text;
        event.textBegin = begin;
        event.textLength = static_cast<std::uint32_t>(utf8.size());
    }
}

void InputFeed::MouseMove(glm::vec2 position) {
    State().mouse = position;
}

void InputFeed::MouseButton(int button, bool down) {
    if (!ValidButton(button)) {
        return;
    }
    InputState& s = State();
    const auto b = static_cast<std::size_t>(button);
    if (down) {
        s.mouseDown[b] = true;
        s.mouseHeld[b] = true;
    } else {
        s.mouseUp[b] = true;
        s.mouseHeld[b] = false;
    }
}

namespace {

// Keeps a touch event for the next frame; a move folds into the finger's last carried move, and
// a lift or a cancel replaces it.
void Carry(InputState& s, int fingerId, TouchPhase phase, glm::vec2 position) {
    // Searches from the back, since only the finger's newest carried entry may be changed; folding
    // into an older one would reorder its events.
    for (int i = s.carriedCount; i-- > 0;) {
        CarriedTouch& c = s.carried[static_cast<std::size_t>(i)];
        if (c.fingerId != fingerId) {
            continue;
        }
        // A carried move followed by a lift becomes the lift at its new position. A new press is
        // not folded in, and a resting phase does not turn a move into rest, though its position
        // is taken.
        if (IsMove(c.phase) && phase != TouchPhase::Began) {
            if (!(phase == TouchPhase::Stationary && c.phase == TouchPhase::Moved)) {
                c.phase = phase;
            }
            c.position = position;
            return;
        }
        // The newest entry is a press, a lift or a cancel, or a press has just arrived, so the
        // event needs an entry of its own.
        break;
    }
    if (s.carriedCount >= kMaxCarriedTouches) {
        return;  // a finger this busy in one frame loses what is beyond
    }
    s.carried[static_cast<std::size_t>(s.carriedCount++)] = CarriedTouch{fingerId, phase, position};
}

bool HasCarried(const InputState& s, int fingerId) {
    for (int i = 0; i < s.carriedCount; ++i) {
        if (s.carried[static_cast<std::size_t>(i)].fingerId == fingerId) {
            return true;
        }
    }
    return false;
}

}  // namespace

void InputFeed::SetTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
    InputState& s = State();
    bool kept = false;
    for (int i = 0; i < s.touchCount; ++i) {
        Touch& t = s.touches[static_cast<std::size_t>(i)];
        if (t.fingerId != fingerId) {
            continue;
        }
        // A phase this frame must show (a press, a lift) is not overwritten, and nothing overtakes
        // what is already waiting for a later frame.
        if (Settled(t.phase) || HasCarried(s, fingerId)) {
            // Returning here delays the mouse too: the pointer code below runs for this event once
            // BeginFrame replays it and it is shown.
            Carry(s, fingerId, phase, position);
            return;
        }
        // A finger that moved earlier in the frame still counts as moved, even if it rests by the
        // end.
        if (phase == TouchPhase::Stationary && t.phase == TouchPhase::Moved) {
            phase = TouchPhase::Moved;
        }
        t.phase = phase;
        t.position = position;
        kept = true;
        break;
    }
    if (!kept) {
        if (s.touchCount >= kMaxTouches) {
            return;  // one finger too many: not seen at all
        }
        s.touches[static_cast<std::size_t>(s.touchCount++)] = Touch{position, phase, fingerId};
    }
    // As on a phone, the pointer is the first finger down: code that reads the mouse works with
    // touches too. Fingers that go down while it is held are touches only.
    if (phase == TouchPhase::Began && s.pointerFinger < 0) {
        s.pointerFinger = fingerId;
    }
    if (fingerId != s.pointerFinger) {
        return;
    }
    MouseMove(position);
    if (phase == TouchPhase::Began) {
        MouseButton(0, true);
    } else if (phase == TouchPhase::Ended) {
        MouseButton(0, false);
        // Fingers still down do not take over the pointer; it stays free until the next press is
        // shown.
        s.pointerFinger = -1;
    } else if (phase == TouchPhase::Canceled) {
        s.mouseHeld[0] = false;  // let go, but no release: nothing hears it as one
        s.pointerFinger = -1;
    }
}

void InputFeed::CancelTouches() {
    InputState& s = State();
    // Carried events must go as well, or the next BeginFrame would replay them and bring back
    // cancelled fingers.
    s.carriedCount = 0;
    for (int i = 0; i < s.touchCount; ++i) {
        Touch& t = s.touches[static_cast<std::size_t>(i)];
        // A finger already lifted keeps its ending; the others stay visible as cancelled until the
        // next BeginFrame removes them.
        if (t.phase != TouchPhase::Ended) {
            t.phase = TouchPhase::Canceled;
        }
    }
    // The button is let go only if a finger held it, so a press from a real mouse survives when no
    // finger is the pointer.
    if (s.pointerFinger >= 0) {
        s.mouseHeld[0] = false;
        s.pointerFinger = -1;
    }
}

// Unlike BeginFrame, this also forgets held keys and buttons, the mouse position, the touches and
// the carried events.
void InputFeed::Reset() {
    State() = InputState{};
}

KeyCode KeyCodeFromName(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) {
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which bytes of non-ASCII text can be.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const KeyName& k : kKeyNames) {
        if (k.name == lower) {
            return k.key;
        }
    }
    for (std::size_t i = 0; i < kLetters.size(); ++i) {
        if (kLetters[i] == lower) {
            // For "c" the index is 2, which gives KeyCode::A + 2.
            return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + static_cast<int>(i));
        }
    }
    return KeyCode::None;
}

// The views returned point to string literals, so they stay valid. KeyCodeFromName turns each
// table name and letter back into its key, and "none", which matches no entry, into KeyCode::None.
std::string_view KeyCodeName(KeyCode key) {
    for (const KeyName& k : kKeyNames) {
        if (k.key == key) {
            return k.name;
        }
    }
    const int k = static_cast<int>(key);
    const int a = static_cast<int>(KeyCode::A);
    if (k >= a && k <= static_cast<int>(KeyCode::Z)) {
        return kLetters[static_cast<std::size_t>(k - a)];
    }
    return "none";
}

}  // namespace engine
