#include "engine/desktop/camera_matrices.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera.h"
#include "engine/transform.h"

namespace engine::desktop {

CameraMatrices CameraMatrices::Of(const Camera& camera, float aspect) {
    CameraMatrices m;
    const Transform& t = camera.transform();
    m.eye = t.position();
    const glm::mat4 worldToCamera =
        glm::mat4_cast(glm::inverse(t.rotation())) * glm::translate(glm::mat4(1.0f), -m.eye);
    m.view = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * worldToCamera;
    const float nearPlane = std::max(camera.nearClipPlane, 1e-4f);
    const float farPlane = std::max(camera.farClipPlane, nearPlane * 2.0f);
    const float safeAspect = aspect > 0.0f ? aspect : 1.0f;
    if (camera.orthographic) {
        const float h = camera.orthographicSize;
        m.projection = glm::ortho(-h * safeAspect, h * safeAspect, -h, h, nearPlane, farPlane);
    } else {
        const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
        m.projection = glm::perspective(glm::radians(fov), safeAspect, nearPlane, farPlane);
    }
    return m;
}

}  // namespace engine::desktop
