/*
 * Clamps a slider's value and writes its fraction to the fill rectangle's right anchor.
 */
#include "engine/ui/ui_slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

void Slider::value(float v) {
    // Comparisons with NaN are false, so std::clamp would not catch it.
    if (std::isnan(v)) {
        v = minValue;
    }
    const float hi = std::max(minValue, maxValue);
    value_ = std::clamp(v, minValue, hi);
    UpdateFill();
}

float Slider::normalizedValue() const {
    const float span = maxValue - minValue;
    // Negated so a NaN span also gives 0. Range 10 to 30 with value 15 gives 0.25.
    if (!(span > 0.0f) || !std::isfinite(span)) {
        return 0.0f;
    }
    return std::clamp((value_ - minValue) / span, 0.0f, 1.0f);
}

void Slider::Awake() {
    value(value_);
}

void Slider::UpdateFill() {
    if (fillRect != nullptr) {
        fillRect->anchorMax.x = normalizedValue();
    }
}

}  // namespace engine
