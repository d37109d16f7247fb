#pragma once

namespace engine {

// A screen or UI rectangle: x and y of the corner, then the size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
