#pragma once

#include <array>
#include <cstdint>

#include <SDL_events.h>

#include "engine/input/input.h"

namespace engine::desktop {

// The key of the engine for an SDL key; KeyCode::None for keys the game does not know.
KeyCode KeyCodeFromSdl(SDL_Keycode key);

// Window points (SDL's mouse coordinates, origin top-left) to screen pixels (the drawable's
// pixels, origin bottom-left). On a high-DPI screen the drawable has more pixels than the window
// has points.
struct ScreenMapping {
    int windowWidth = 1;
    int windowHeight = 1;
    int drawableWidth = 1;
    int drawableHeight = 1;

    glm::vec2 FromWindow(float x, float y) const;
    // Touch positions come normalised to 0..1 of the window.
    glm::vec2 FromNormalised(float x, float y) const;
};

// Turns SDL events into the engine's input feed. The mouse is the pointer; touches are touches,
// and the pointer follows the first finger down (as on a phone, where the pointer is the first
// touch). Mouse events SDL makes up from touches are dropped, so a tap is not pressed twice.
// When the window loses the focus every finger is cancelled and forgotten.
class EventMapper {
public:
    // What the event asked of the application besides input.
    enum class Result { None, Quit, Resized };

    Result Feed(const SDL_Event& event, const ScreenMapping& mapping);
    // Forgets every finger (the window lost them, or a fresh run).
    void Reset();
    int activeTouches() const;

private:
    static constexpr int kNoSlot = -1;
    int SlotOf(SDL_FingerID finger) const;
    int AddFinger(SDL_FingerID finger);
    void FeedTouch(const SDL_TouchFingerEvent& touch, const ScreenMapping& mapping);

    std::array<SDL_FingerID, InputFeed::kMaxTouches> fingers_{};
    std::array<bool, InputFeed::kMaxTouches> used_{};
};

}  // namespace engine::desktop
