/*
 * Converts between world space and screen pixels, and picks the scene's main camera. Both
 * directions use the same view and projection matrices, left-handed with clip depth from -1 to 1.
 * They are rebuilt on every call from the transform, the camera settings and the Screen size, so a
 * change to any of these counts at once. ScreenToWorldPoint builds on ScreenPointToRay, which
 * inverts the combined matrix.
 */
#include "engine/scene/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/runtime/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

namespace engine {

Camera* Camera::main() {
    const Scene& scene = Scene::current();
    Camera* first = nullptr;
    for (int i = 0; i < scene.objectCount(); ++i) {
        SceneObject& object = scene.object(i);
        if (!object.activeInHierarchy()) {
            continue;
        }
        Camera* camera = object.GetBehaviour<Camera>();
        if (camera == nullptr || !camera->enabled()) {
            continue;
        }
        // The tag wins at once, wherever the object stands in the scene's order; without a tagged
        // camera the first usable one is returned, or null if there is none.
        if (object.tag() == "MainCamera") {
            return camera;
        }
        if (first == nullptr) {
            first = camera;
        }
    }
    return first;
}

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // The inverse of the camera's placement: move the world by the negated position first, then
    // undo the rotation. The transform's scale plays no part.
    return glm::mat4_cast(glm::inverse(t.rotation())) *
           glm::translate(glm::mat4(1.0f), -t.position());
}

glm::mat4 Camera::projectionMatrix() const {
    return projectionMatrix(aspect());
}

glm::mat4 Camera::projectionMatrix(float viewAspect) const {
    // Degenerate settings would give a matrix that cannot be inverted (NaN rays): they are held
    // to the nearest usable value.
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    // Keeps far beyond near: near 0.3 with far 0.1 gives a far plane of 0.6.
    const float farPlane = std::max(farClipPlane, nearPlane * 2.0f);
    const float a = viewAspect > 0.0f && std::isfinite(viewAspect) ? viewAspect : 1.0f;
    if (orthographic) {
        // orthographicSize is half the visible height: size 5 at aspect 0.5625 shows y from -5 to
        // 5 and x from -2.8125 to 2.8125.
        const float h = orthographicSize > 0.0f ? orthographicSize : 1e-4f;
        return glm::orthoLH_NO(-h * a, h * a, -h, h, nearPlane, farPlane);
    }
    const float fov = std::clamp(fieldOfView, 1e-3f, 179.0f);
    return glm::perspectiveLH_NO(glm::radians(fov), a, nearPlane, farPlane);
}

namespace {

glm::vec2 ToNdc(const glm::vec3& screenPoint) {
    // On a 720 pixel wide screen, x = 0 gives -1, 360 gives 0 and 720 gives 1.
    return {screenPoint.x / static_cast<float>(Screen::width()) * 2.0f - 1.0f,
            screenPoint.y / static_cast<float>(Screen::height()) * 2.0f - 1.0f};
}

}  // namespace

Ray Camera::ScreenPointToRay(const glm::vec3& screenPoint) const {
    const glm::vec2 ndc = ToNdc(screenPoint);
    const glm::mat4 clipToWorld = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    const auto unproject = [&clipToWorld](glm::vec2 xy, float z) {
        const glm::vec4 p = clipToWorld * glm::vec4(xy, z, 1.0f);
        // The inverse projection leaves w different from 1 in perspective, so the division is
        // needed to get a world position.
        return glm::vec3(p) / p.w;
    };
    const glm::vec3 nearPoint = unproject(ndc, -1.0f);
    const glm::vec3 farPoint = unproject(ndc, 1.0f);
    return Ray(nearPoint, farPoint - nearPoint);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& worldPoint) const {
    const glm::vec4 local = worldToCameraMatrix() * glm::vec4(worldPoint, 1.0f);
    glm::vec4 clip = projectionMatrix() * local;
    // A point on the camera's plane has no screen position; it is sent far off screen.
    if (std::abs(clip.w) < 1e-12f) {
        clip.w = 1e-12f;
    }
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // z is the depth in camera space, not clip depth, which is the z ScreenToWorldPoint expects
    // back.
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(Screen::width()),
            (ndc.y + 1.0f) * 0.5f * static_cast<float>(Screen::height()), local.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screenPoint) const {
    // The point on the ray through the screen point that lies z in front of the camera.
    const Ray ray = ScreenPointToRay(screenPoint);
    const glm::vec3 forward = transform().forward();
    const float along = glm::dot(ray.direction, forward);
    const float fromNear = glm::dot(ray.origin - transform().position(), forward);
    if (std::abs(along) < 1e-12f) {
        return ray.origin;
    }
    // The ray starts on the near plane, so the depth already covered is subtracted: near 0.3 and z
    // = 10 leave 9.7, divided by the depth gained per unit of the ray's direction.
    return ray.origin + ray.direction * ((screenPoint.z - fromNear) / along);
}

}  // namespace engine
