/*
 * Picks the scene's camera and converts between screen points, rays and world points. The
 * conversions share their steps: ToNdc maps pixels to -1..1, HalfExtents gives the size of the
 * view, and the transform's rotation and position lead between camera and world space. The
 * transform's scale is not applied, and depth runs along the camera's local z.
 */
#include "engine/camera.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/transform.h"

namespace engine {

Camera* Camera::main() {
    const Scene& scene = Scene::current();
    Camera* first = nullptr;
    for (int i = 0; i < scene.objectCount(); ++i) {
        SceneObject& object = scene.object(i);
        if (!object.activeInHierarchy())
            continue;
        Camera* camera = object.GetBehaviour<Camera>();
        if (camera == nullptr || !camera->enabled())
            continue;
        // The first tagged camera wins at once; without one, the first active, enabled camera in
        // scene order is returned.
        if (object.tag() == "MainCamera")
            return camera;
        if (first == nullptr)
            first = camera;
    }
    return first;
}

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

namespace {

// Half extents of the view at distance 1 (perspective) or absolute (orthographic).
glm::vec2 HalfExtents(const Camera& camera) {
    // fieldOfView is the full vertical angle in degrees: 90 gives a half height of tan 45 degrees
    // = 1, and the aspect scales the width.
    const float halfHeight = camera.orthographic
                                 ? camera.orthographicSize
                                 : std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    return {halfHeight * camera.aspect(), halfHeight};
}

// Not clamped, so points off screen give values beyond -1..1. At width 800, x = 600 gives 0.5.
glm::vec2 ToNdc(const glm::vec3& screenPoint) {
    return {screenPoint.x / static_cast<float>(Screen::width()) * 2.0f - 1.0f,
            screenPoint.y / static_cast<float>(Screen::height()) * 2.0f - 1.0f};
}

}  // namespace

Ray Camera::ScreenPointToRay(const glm::vec3& screenPoint) const {
    const Transform& t = transform();
    const glm::quat rotation = t.rotation();
    const glm::vec2 ndc = ToNdc(screenPoint);
    const glm::vec2 half = HalfExtents(*this);
    if (orthographic) {
        const glm::vec3 local(ndc.x * half.x, ndc.y * half.y, nearClipPlane);
        return Ray(t.position() + rotation * local, t.forward());
    }
    // At depth 1 this is the ray's direction; scaled by nearClipPlane it is the start, on the near
    // plane. The screen point's z is not used.
    const glm::vec3 local(ndc.x * half.x, ndc.y * half.y, 1.0f);
    return Ray(t.position() + rotation * (local * nearClipPlane), rotation * local);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& worldPoint) const {
    const Transform& t = transform();
    const glm::vec3 local = glm::inverse(t.rotation()) * (worldPoint - t.position());
    const glm::vec2 half = HalfExtents(*this);
    glm::vec2 ndc;
    if (orthographic) {
        ndc = {local.x / half.x, local.y / half.y};
    } else {
        // A point on the camera's plane has no screen position; it is sent far off screen.
        const float z = std::abs(local.z) > 1e-12f ? local.z : 1e-12f;
        ndc = {local.x / (z * half.x), local.y / (z * half.y)};
    }
    // The returned z is the signed depth, negative behind the camera. Callers need its sign, since
    // in perspective the division mirrors such points.
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(Screen::width()),
            (ndc.y + 1.0f) * 0.5f * static_cast<float>(Screen::height()), local.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screenPoint) const {
    const Transform& t = transform();
    const glm::vec2 ndc = ToNdc(screenPoint);
    const glm::vec2 half = HalfExtents(*this);
    // In perspective x and y grow with depth, so at z = 0 every screen point lands on the camera's
    // position.
    const glm::vec3 local = orthographic ? glm::vec3(ndc.x * half.x, ndc.y * half.y, screenPoint.z)
                                         : glm::vec3(ndc.x * half.x * screenPoint.z,
                                                     ndc.y * half.y * screenPoint.z, screenPoint.z);
    return t.position() + t.rotation() * local;
}

}  // namespace engine
