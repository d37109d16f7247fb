#pragma once

#include <cstdint>
#include <limits>

#include "engine/scene/collider.h"
#include "engine/scene/layer.h"
#include "engine/scene/ray.h"

namespace engine {

class Scene;

struct Physics {
    static constexpr std::uint32_t kDefaultRaycastLayers = Layers::kDefaultRaycastLayers;

    // The nearest collider of the current scene hit within `maxDistance` whose object's layer
    // is in `layerMask` (by default every layer but "Ignore Raycast").
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        std::uint32_t layerMask = kDefaultRaycastLayers);
    static bool Raycast(const Scene& scene, const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        std::uint32_t layerMask = kDefaultRaycastLayers);
};

}  // namespace engine
