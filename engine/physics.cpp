/*
 * Answers ray queries by a linear walk over a scene's active colliders, keeping the nearest hit.
 */
#include "engine/physics.h"

#include "engine/scene.h"

namespace engine {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    return Raycast(Scene::current(), ray, hit, maxDistance);
}

bool Physics::Raycast(const Scene& scene, const Ray& ray, RaycastHit& hit, float maxDistance) {
    bool found = false;
    RaycastHit candidate;
    for (const Collider* collider : scene.colliders()) {
        if (!collider->isActiveAndEnabled())
            continue;
        if (!collider->Raycast(ray, maxDistance, candidate))
            continue;
        // The strict comparison lets the collider listed first win a tie. `hit` is written only
        // here, so a miss leaves it untouched.
        if (!found || candidate.distance < hit.distance) {
            hit = candidate;
            found = true;
        }
    }
    return found;
}

}  // namespace engine
