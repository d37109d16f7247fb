#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/behaviour.h"
#include "engine/scene/ray.h"

namespace engine {

// A perspective (or orthographic) camera that looks along its transform's forward (+Z), with
// screen x along its right (+X) and screen y along its up (+Y). Screen points are pixels with the
// origin at the bottom-left corner; the whole screen is the camera's view. The screen conversions
// go through the view and projection matrices, the same ones a renderer draws with.
class Camera final : public Behaviour {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units

    // The first enabled camera on an active object tagged "MainCamera", else the first enabled
    // active camera of the current scene; null when there is none.
    static Camera* main();

    float aspect() const;

    // World to camera space: +X right, +Y up, +Z forward (the way the camera looks).
    glm::mat4 worldToCameraMatrix() const;
    // Camera space to clip space (x, y, z in -1..1 after the divide by w; z -1 at the near
    // plane), for the screen's aspect or a given one. A renderer whose eye space looks along -Z
    // flips z before this.
    glm::mat4 projectionMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    // A ray from the near plane through the screen point (z is ignored).
    Ray ScreenPointToRay(const glm::vec3& screenPoint) const;
    Ray ScreenPointToRay(const glm::vec2& screenPoint) const {
        return ScreenPointToRay(glm::vec3(screenPoint, 0.0f));
    }
    // x, y in pixels; z the distance in front of the camera along its forward (negative behind).
    glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;
    // The world point at screen x, y that lies z in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPoint) const;
};

}  // namespace engine
