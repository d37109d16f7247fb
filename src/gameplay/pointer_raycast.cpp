#include "src/gameplay/pointer_raycast.h"

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/layer.h"
#include "engine/physics.h"

namespace Gameplay {

bool CastPointer(engine::RaycastHit& hit) {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return false;
    }
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
    return engine::Physics::Raycast(ray, hit, PointerRayLength,
                                    engine::Layers::kDefaultRaycastLayers);
}

}  // namespace Gameplay
