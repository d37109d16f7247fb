#pragma once

#include <glm/mat4x4.hpp>

namespace engine {
class Camera;
}

namespace engine::desktop {

// The view and projection a camera gives OpenGL. The camera looks along its +Z with +X to the
// right; GL's eye space looks along -Z, so the view turns z around (x and y keep their screen
// sides, matching Camera::WorldToScreenPoint).
struct CameraMatrices {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 eye{0.0f};

    static CameraMatrices Of(const Camera& camera, float aspect);
};

}  // namespace engine::desktop
