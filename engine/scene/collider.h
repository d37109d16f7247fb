#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/behaviour.h"
#include "engine/scene/ray.h"

namespace engine {

class SceneObject;

struct RaycastHit {
    class Collider* collider = nullptr;
    glm::vec3 point{0.0f};   // world
    glm::vec3 normal{0.0f};  // world, unit, facing the ray
    float distance = 0.0f;   // from the ray's origin

    SceneObject* sceneObject() const;
    Transform* transform() const;
};

// A shape that rays can hit. Enabled colliders on objects active in the hierarchy take part.
class Collider : public Behaviour {
public:
    // Nearest hit along `ray` within `maxDistance`; a ray that starts inside does not hit.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
};

// A sphere around `center` (local), its radius scaled by the largest axis of the world scale.
class SphereCollider final : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

// A box of `size` around `center`, both local: it turns and scales with the object.
class BoxCollider final : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

}  // namespace engine
