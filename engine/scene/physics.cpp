/*
 * Finds the nearest collider a ray hits by testing the scene's colliders one by one.
 */
#include "engine/scene/physics.h"

#include "engine/scene/scene.h"

namespace engine {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask) {
    return Raycast(Scene::current(), ray, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Scene& scene, const Ray& ray, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask) {
    bool found = false;
    // Kept apart so that a farther hit cannot overwrite the best one.
    RaycastHit candidate;
    for (const Collider* collider : scene.colliders()) {
        if (!collider->isActiveAndEnabled()) {
            continue;
        }
        if ((Layers::MaskOf(collider->sceneObject().layer()) & layerMask) == 0) {
            continue;
        }
        if (!collider->Raycast(ray, maxDistance, candidate)) {
            continue;
        }
        // `hit` may hold an old distance until the first find. On a tie the earlier collider
        // stays.
        if (!found || candidate.distance < hit.distance) {
            hit = candidate;
            found = true;
        }
    }
    return found;
}

}  // namespace engine
