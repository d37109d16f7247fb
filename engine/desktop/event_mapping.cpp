/*
 * Translates SDL's events into calls on InputFeed, and reports back only what concerns the
 * application: a quit or a new size. Feed sorts the events by type; keys go through
 * KeyCodeFromSdl, while mouse and touch positions go through ScreenMapping, which flips y because
 * SDL counts from the top and the engine from the bottom. Touches have state: each finger holds a
 * slot from its press to its lift, kept in the pair of arrays fingers_ and used_, and that slot
 * number is how InputFeed knows the finger.
 */
#include "engine/desktop/event_mapping.h"

namespace engine::desktop {

KeyCode KeyCodeFromSdl(SDL_Keycode key) {
    // SDL's letter codes are the ASCII ones, so they are consecutive; the letters of KeyCode must
    // be too. SDLK_c is 2 past SDLK_a and becomes A + 2.
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    switch (key) {
        case SDLK_BACKQUOTE:
            return KeyCode::BackQuote;
        case SDLK_RETURN:
        // Both enter keys become one Return, so the game cannot tell them apart.
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_0:
            return KeyCode::Alpha0;
        case SDLK_1:
            return KeyCode::Alpha1;
        case SDLK_2:
            return KeyCode::Alpha2;
        case SDLK_3:
            return KeyCode::Alpha3;
        case SDLK_4:
            return KeyCode::Alpha4;
        case SDLK_5:
            return KeyCode::Alpha5;
        case SDLK_6:
            return KeyCode::Alpha6;
        case SDLK_7:
            return KeyCode::Alpha7;
        case SDLK_8:
            return KeyCode::Alpha8;
        case SDLK_9:
            return KeyCode::Alpha9;
        default:
            return KeyCode::None;
    }
}

glm::vec2 ScreenMapping::FromWindow(float x, float y) const {
    // With a window of 800 x 600 points and a drawable of 1600 x 1200 pixels both scales are 2,
    // and the point (100, 50) becomes the pixel (200, 1200 - 100) = (200, 1100). A window size of
    // zero falls back to a scale of 1 instead of dividing by it.
    const float sx = windowWidth > 0 ? static_cast<float>(drawableWidth) / windowWidth : 1.0f;
    const float sy = windowHeight > 0 ? static_cast<float>(drawableHeight) / windowHeight : 1.0f;
    return {x * sx, static_cast<float>(drawableHeight) - y * sy};
}

glm::vec2 ScreenMapping::FromNormalised(float x, float y) const {
    // No window size is needed here: on a 1600 x 1200 drawable (0.25, 0.25) becomes (400, 900).
    return {x * static_cast<float>(drawableWidth), (1.0f - y) * static_cast<float>(drawableHeight)};
}

void EventMapper::Reset() {
    // The old ids stay in fingers_, which does no harm because an entry counts only while its
    // used_ flag is set.
    used_.fill(false);
}

int EventMapper::activeTouches() const {
    int count = 0;
    for (bool used : used_) {
        if (used) {
            ++count;
        }
    }
    return count;
}

int EventMapper::SlotOf(SDL_FingerID finger) const {
    for (int i = 0; i < InputFeed::kMaxTouches; ++i) {
        // The flag is checked along with the id, as a free slot still holds the id of the last
        // finger that had it.
        if (used_[static_cast<std::size_t>(i)] && fingers_[static_cast<std::size_t>(i)] == finger) {
            return i;
        }
    }
    return kNoSlot;
}

int EventMapper::AddFinger(SDL_FingerID finger) {
    for (int i = 0; i < InputFeed::kMaxTouches; ++i) {
        // The lowest free slot is taken, so numbers are reused: with fingers in 0 and 1, lifting
        // the first gives 0 to the next finger that goes down.
        if (!used_[static_cast<std::size_t>(i)]) {
            used_[static_cast<std::size_t>(i)] = true;
            fingers_[static_cast<std::size_t>(i)] = finger;
            return i;
        }
    }
    return kNoSlot;  // more fingers than the engine keeps: this one is not seen
}

// Expects one of the three finger events; whatever is neither a press nor a lift is taken as a
// move.
void EventMapper::FeedTouch(const SDL_TouchFingerEvent& touch, const ScreenMapping& mapping) {
    const glm::vec2 position = mapping.FromNormalised(touch.x, touch.y);
    int slot = SlotOf(touch.fingerId);
    TouchPhase phase = TouchPhase::Moved;
    if (touch.type == SDL_FINGERDOWN) {
        // A press of a finger that already has a slot keeps it and starts the touch again, so one
        // finger never takes up two slots.
        if (slot == kNoSlot) {
            slot = AddFinger(touch.fingerId);
        }
        phase = TouchPhase::Began;
    } else if (touch.type == SDL_FINGERUP) {
        phase = TouchPhase::Ended;
    }
    // A move or lift of a finger never seen going down (it went down before the window had the
    // focus, or it is one finger too many) is ignored.
    if (slot == kNoSlot) {
        return;
    }
    // The feed keeps the finger's phase over the frame and moves the pointer with the first
    // finger down: one rule for every backend that feeds touches.
    InputFeed::SetTouch(slot, phase, position);
    // Freed only after the feed has had the lift, which needs the slot number.
    if (phase == TouchPhase::Ended) {
        used_[static_cast<std::size_t>(slot)] = false;
    }
}

EventMapper::Result EventMapper::Feed(const SDL_Event& event, const ScreenMapping& mapping) {
    switch (event.type) {
        case SDL_QUIT:
            return Result::Quit;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                return Result::Quit;
            }
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The lifts of the fingers down now go to whatever has the focus: without this
                // they would stay down for good, and hold the pointer with them.
                InputFeed::CancelTouches();
                Reset();
                return Result::None;
            }
            // One resize can raise both events. Answering twice is harmless, as the caller just
            // reads the current size again.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_RESIZED) {
                return Result::Resized;
            }
            return Result::None;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode key = KeyCodeFromSdl(event.key.keysym.sym);
            if (key == KeyCode::None) {
                return Result::None;
            }
            // Releases always pass, whereas a press may be held back below as a repeat.
            if (event.type == SDL_KEYUP) {
                InputFeed::KeyUp(key);
            } else if (event.key.repeat == 0 || key == KeyCode::Backspace ||
                       key == KeyCode::Delete || key == KeyCode::LeftArrow ||
                       key == KeyCode::RightArrow) {
                // Held editing keys repeat, as in any text field; held game keys do not.
                InputFeed::KeyDown(key);
            }
            return Result::None;
        }
        case SDL_TEXTINPUT:
            // Typed characters come by this event and not from the key codes, so the keyboard
            // layout and shift are already applied.
            InputFeed::Text(event.text.text);
            return Result::None;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                return Result::None;
            }
            InputFeed::MouseMove(mapping.FromWindow(static_cast<float>(event.motion.x),
                                                    static_cast<float>(event.motion.y)));
            return Result::None;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) {
                return Result::None;
            }
            int button = -1;
            if (event.button.button == SDL_BUTTON_LEFT) {
                button = 0;
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                button = 1;
            } else if (event.button.button == SDL_BUTTON_MIDDLE) {
                button = 2;
            }
            // Other buttons, such as the side ones, are dropped before they can move the pointer.
            if (button < 0) {
                return Result::None;
            }
            // The pointer moves first, so the press or release counts at the place where it
            // happened.
            InputFeed::MouseMove(mapping.FromWindow(static_cast<float>(event.button.x),
                                                    static_cast<float>(event.button.y)));
            InputFeed::MouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
            return Result::None;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            FeedTouch(event.tfinger, mapping);
            return Result::None;
        default:
            return Result::None;
    }
}

}  // namespace engine::desktop
