/*
 * Turns touch data into joystick values without keeping any state: results come back as return
 * values or in the caller's input vector, which the first two functions change in place.
 */
#include "src/input/joystick_tools.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/ui/rect_transform.h"

namespace Core::Input {

void JoystickTools::FormatInput(AxisOptions axisOptions, glm::vec2& input) {
    if (axisOptions == AxisOptions::Horizontal) {
        input.y = 0.0f;
    } else if (axisOptions == AxisOptions::Vertical) {
        input.x = 0.0f;
    }
}

void JoystickTools::HandleInput(float magnitude, glm::vec2 normalized, float deadZone,
                                glm::vec2& input) {
    // With a dead zone of 0.2, magnitude 0.2 gives zero, 0.5 stays as it came and 1.6 becomes the
    // unit vector. Magnitude and normalized must belong to this same input.
    if (magnitude > deadZone) {
        if (magnitude > 1.0f) {
            input = normalized;
        }
    } else {
        input = glm::vec2(0.0f, 0.0f);
    }
}

float JoystickTools::SnapFloat(float value, glm::vec2 input, AxisOptions axisOptions,
                               AxisOptions snapAxis) {
    if (value == 0.0f) {
        return 0.0f;
    }
    const float sign = value > 0.0f ? 1.0f : -1.0f;
    if (axisOptions != AxisOptions::Both) {
        return sign;
    }
    const float d = std::sqrt(glm::dot(input, input) * 1.0f);
    // Unsigned, 0 to 180 degrees, so the side comes from sign. Input (0.3, 0.9) lies about 18.4
    // degrees from up: x snaps to 0 and y to 1.
    const float angle =
        d < 1e-15f
            ? 0.0f
            : std::acos(std::clamp(glm::dot(input, glm::vec2(0.0f, 1.0f)) / d, -1.0f, 1.0f)) *
                  57.29578f;
    if (snapAxis == AxisOptions::Horizontal) {
        return angle < 22.5f || angle > 157.5f ? 0.0f : sign;
    }
    if (snapAxis == AxisOptions::Vertical) {
        return angle > 67.5f && angle < 112.5f ? 0.0f : sign;
    }
    return value;
}

glm::vec2 JoystickTools::ScreenPointToAnchoredPosition(glm::vec2 screenPosition,
                                                       const engine::RectTransform& baseRect,
                                                       const engine::Camera* camera,
                                                       const engine::RectTransform& background) {
    glm::vec2 local(0.0f, 0.0f);
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(baseRect, screenPosition,
                                                                          camera, local)) {
        return glm::vec2(0.0f, 0.0f);
    }
    const glm::vec2 pivot = baseRect.pivot;
    const glm::vec2 size = baseRect.size();
    const glm::vec2 anchor = background.anchorMax;
    // local counts from the pivot; adding pivot * size makes it count from the lower left corner,
    // and subtracting anchor * size from the anchor. Width 400, pivot 0.5, anchor 0 and local x
    // -100 give 100.
    return glm::vec2(pivot.x * size.x + (local.x - anchor.x * size.x),
                     pivot.y * size.y + (local.y - anchor.y * size.y));
}

}  // namespace Core::Input
