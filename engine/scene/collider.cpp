/*
 * Finds where a world-space ray enters a sphere or a box. The sphere is solved directly in world
 * space, the box in its own local space with the result carried back. Both write `hit` only once
 * every test has passed, so a miss leaves the caller's value as it was.
 */
#include "engine/scene/collider.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

SceneObject* RaycastHit::sceneObject() const {
    return collider != nullptr ? &collider->sceneObject() : nullptr;
}

Transform* RaycastHit::transform() const {
    return collider != nullptr ? &collider->transform() : nullptr;
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Transform& t = transform();
    const glm::vec3 c = t.TransformPoint(center);
    const glm::vec3 s = glm::abs(t.lossyScale());
    // Radius 0.5 under scale (1, -3, 2) gives 1.5; abs keeps a mirrored axis from counting as
    // small.
    const float r = radius * std::max({s.x, s.y, s.z});
    const glm::vec3 oc = ray.origin - c;
    const float b = glm::dot(oc, ray.direction);
    const float cc = glm::dot(oc, oc) - r * r;
    // Written so that a NaN anywhere (a ray of zero direction, say) fails every test.
    if (!(cc > 0.0f)) {
        return false;  // starts inside
    }
    // Assumes a unit direction. With the origin 5 in front of a unit sphere: b = -5, cc = 24, disc
    // = 1, d = 4.
    const float disc = b * b - cc;
    if (!(disc >= 0.0f)) {
        return false;
    }
    const float d = -b - std::sqrt(disc);
    if (!(d >= 0.0f && d <= maxDistance)) {
        return false;
    }
    hit.collider = const_cast<SphereCollider*>(this);
    hit.distance = d;
    hit.point = ray.GetPoint(d);
    hit.normal = glm::normalize(hit.point - c);
    return true;
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    // In the box's own space the box is axis-aligned; the ray is carried there, the slabs are
    // intersected, and the hit comes back to the world to measure its distance.
    const Transform& t = transform();
    const glm::mat4 toLocal = t.worldToLocalMatrix();
    const glm::vec3 o = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f)) - center;
    // w = 0 drops the translation. The vector is not renormalized, so tMin stays a ray parameter
    // rather than a local length.
    const glm::vec3 d = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
    const glm::vec3 half = glm::abs(size) * 0.5f;
    float tMin = 0.0f;
    float tMax = std::numeric_limits<float>::infinity();
    int axis = -1;
    float sign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // A parallel ray never crosses this slab, and dividing would blow up; only its position
        // decides.
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < -half[i] || o[i] > half[i]) {
                return false;
            }
            continue;
        }
        float t0 = (-half[i] - o[i]) / d[i];
        float t1 = (half[i] - o[i]) / d[i];
        // Moving along +axis enters at the -half face, whose normal is -1; a swap means the
        // opposite.
        float s = -1.0f;
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1.0f;
        }
        // The latest entry wins: o.x = -5, d.x = 1, half 0.5 gives tMin 4.5 on axis 0.
        if (t0 > tMin) {
            tMin = t0;
            axis = i;
            sign = s;
        }
        tMax = std::min(tMax, t1);
        if (tMin > tMax) {
            return false;
        }
    }
    if (axis < 0) {
        return false;  // starts inside
    }
    const glm::vec3 localPoint = o + d * tMin + center;
    const glm::vec3 worldPoint = t.TransformPoint(localPoint);
    const float distance = glm::length(worldPoint - ray.origin);
    if (!(distance <= maxDistance)) {
        return false;
    }
    glm::vec3 localNormal(0.0f);
    localNormal[axis] = sign;
    // The inverse transpose keeps normals perpendicular under uneven scale.
    const glm::mat3 normalMatrix = glm::transpose(glm::mat3(toLocal));
    hit.collider = const_cast<BoxCollider*>(this);
    hit.distance = distance;
    hit.point = worldPoint;
    hit.normal = glm::normalize(normalMatrix * localNormal);
    return true;
}

}  // namespace engine
