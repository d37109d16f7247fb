#pragma once

#include <glm/mat4x4.hpp>

namespace engine {
class Camera;
}

namespace engine::desktop {

// The view and projection a camera gives OpenGL, and where the eye is (for the lighting).
struct CameraMatrices {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 eye{0.0f};

    static CameraMatrices Of(const Camera& camera, float aspect);
};

}  // namespace engine::desktop
