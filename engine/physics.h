#pragma once

#include <limits>

#include "engine/collider.h"
#include "engine/ray.h"

namespace engine {

class Scene;

struct Physics {
    // The nearest collider of the current scene hit within `maxDistance`.
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity());
    static bool Raycast(const Scene& scene, const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity());
};

}  // namespace engine
