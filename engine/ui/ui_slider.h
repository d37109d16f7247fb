#pragma once

#include "engine/scene/behaviour.h"

namespace engine {

class RectTransform;

// A horizontal bar showing `value` between `minValue` and `maxValue`: the fill rectangle's right
// anchor is set to the value's fraction (its left anchor stays), so a fill image stretched across
// the slider's track shows the value. Values are kept inside the range; a range with max below
// min counts as the range from min to min.
class Slider final : public Behaviour {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    RectTransform* fillRect = nullptr;

    float value() const { return value_; }
    void value(float v);
    // The value's place in the range, 0 to 1.
    float normalizedValue() const;

protected:
    void Awake() override;

private:
    void UpdateFill();

    float value_ = 0.0f;
};

}  // namespace engine
