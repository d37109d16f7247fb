/*
 * Finds what lies under the pointer, for the systems that react to presses in the level.
 */
#include "src/gameplay/pointer_raycast.h"

#include "engine/input/input.h"
#include "engine/scene/camera.h"
#include "engine/scene/layer.h"
#include "engine/scene/physics.h"

namespace Gameplay {

bool CastPointer(engine::RaycastHit& hit) {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        // Returns before the raycast, so hit keeps what the caller passed in.
        return false;
    }
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
    return engine::Physics::Raycast(ray, hit, PointerRayLength,
                                    engine::Layers::kDefaultRaycastLayers);
}

}  // namespace Gameplay
