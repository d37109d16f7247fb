#pragma once

#include <glm/vec2.hpp>

#include "generated/component_enums.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace Core::Input {

// The joystick's arithmetic, apart from any entity.
struct JoystickTools {
    // Horizontal keeps only x, Vertical only y, Both both.
    static void FormatInput(AxisOptions axisOptions, glm::vec2& input);
    // At or below the dead zone the input is zero; beyond a magnitude of 1 it is the normalised
    // input; in between it is left as it is.
    static void HandleInput(float magnitude, glm::vec2 normalized, float deadZone,
                            glm::vec2& input);
    // -1, 0 or +1 for one axis. With one axis in use, the sign of the value; with both, by the
    // angle of the input from straight up: the horizontal axis is 0 within 22.5 degrees of
    // vertical, the vertical axis is 0 within 22.5 degrees of horizontal.
    static float SnapFloat(float value, glm::vec2 input, AxisOptions axisOptions,
                           AxisOptions snapAxis);
    // Where the background goes so that it sits under a screen point, as an anchored position
    // inside the joystick's own rectangle; (0, 0) when the point cannot be converted.
    static glm::vec2 ScreenPointToAnchoredPosition(glm::vec2 screenPosition,
                                                   const engine::RectTransform& baseRect,
                                                   const engine::Camera* camera,
                                                   const engine::RectTransform& background);
};

}  // namespace Core::Input
