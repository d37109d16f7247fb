#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {

enum class KeyCode {
    None,
    BackQuote,
    Return,
    Tab,
    UpArrow,
    DownArrow,
    Alpha1,
    Alpha2,
    Alpha3,
    Escape,
    Backspace,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Space,
    LeftArrow,
    RightArrow,
    Delete,
    Alpha0,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
};
inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Alpha9) + 1;

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    glm::vec2 position{0.0f, 0.0f};  // pixels, origin bottom-left
    TouchPhase phase = TouchPhase::Began;
    int fingerId = 0;
};

// A key press or a piece of typed text, in the order the frame received them.
struct InputEvent {
    enum class Kind : std::uint8_t { Key, Text };
    Kind kind = Kind::Key;
    KeyCode key = KeyCode::None;  // Key
    // Text: where its bytes are in Input::inputString().
    std::uint32_t textBegin = 0;
    std::uint32_t textLength = 0;
};

// The input state of the current frame. Pointer buttons: 0 is the primary one.
struct Input {
    static bool GetKeyDown(KeyCode key);  // went down this frame
    static bool GetKey(KeyCode key);      // is held
    static bool GetKeyUp(KeyCode key);    // went up this frame

    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    static glm::vec2 mousePosition();  // pixels, origin bottom-left

    static int touchCount();
    // Touch `index` of this frame; a default touch when there is none at that index.
    static Touch GetTouch(int index);

    // Keys that went down this frame in the order they did, and all text typed this frame
    // (UTF-8).
    static std::span<const KeyCode> keyEvents();
    static const std::string& inputString();
    // Key presses and typed text in the one order they happened: what a text field consumes, so
    // "a", Return, "b", Return in one frame are two lines.
    static std::span<const InputEvent> events();
    static std::string_view TextOf(const InputEvent& event);
};

// How a backend fills the input state. Per frame: BeginFrame (drops the one-frame events and
// ages touches), then the frame's events.
struct InputFeed {
    static constexpr int kMaxTouches = 10;
    static constexpr int kMouseButtons = 3;
    static constexpr int kMaxKeyEvents = 64;
    // Key presses and text pieces of one frame; beyond, the frame's later ones are dropped.
    static constexpr int kMaxEvents = 128;

    static void BeginFrame();
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    static void Text(std::string_view utf8);
    static void MouseMove(glm::vec2 position);
    static void MouseButton(int button, bool down);
    // Sets the touch of `fingerId` for this frame (adding it when new). A touch that moved or
    // began stays as Stationary on later frames; one that ended or was cancelled is gone then.
    // A finger's phase over a frame is what a phone reports: a frame in which the finger went
    // down says Began, at the point it went down, whatever else it did in the frame; the rest
    // (a move, a lift) is carried to the next frames in order, so a tap of one frame is a press
    // and then a release, and a fast swipe keeps its start. Moved outweighs Stationary.
    // The pointer follows the first finger down (position, and button 0 going down and up with
    // it), as on a phone. A cancelled finger (the system took it) lets button 0 go without a
    // release: the gesture ends without doing what a lift does.
    static void SetTouch(int fingerId, TouchPhase phase, glm::vec2 position);
    // Every finger on the screen is cancelled, and nothing carried for them is kept: the input
    // went elsewhere (the window lost the focus) and their lifts will never come.
    static void CancelTouches();
    // Everything released and cleared.
    static void Reset();
};

// Names of keys as scripts and messages write them: "1", "2", "3", "backquote", "return",
// "tab", "up", "down", a letter, and a few more ("escape", "backspace", "space", "left",
// "right", "delete", "0".."9"). Case does not matter.
KeyCode KeyCodeFromName(std::string_view name);
std::string_view KeyCodeName(KeyCode key);

}  // namespace engine
