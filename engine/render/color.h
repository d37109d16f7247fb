#pragma once

namespace engine {

// A colour with channels in 0..1 (values outside are allowed and clamped where printed).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
