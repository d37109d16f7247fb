#include "engine/desktop/camera_matrices.h"

#include "engine/scene/camera.h"
#include "engine/scene/transform.h"

namespace engine::desktop {

CameraMatrices CameraMatrices::Of(const Camera& camera, float aspect) {
    // The camera's own matrices, so what is drawn is where the pointer's rays go. Its camera
    // space looks along +Z and its projection is made for that, so GL takes them as they are.
    CameraMatrices m;
    m.eye = camera.transform().position();
    m.view = camera.worldToCameraMatrix();
    m.projection = camera.projectionMatrix(aspect);
    return m;
}

}  // namespace engine::desktop
