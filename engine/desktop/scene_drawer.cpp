#include "engine/desktop/scene_drawer.h"

#include "engine/camera.h"
#include "engine/desktop/camera_matrices.h"
#include "engine/desktop/gl_renderer.h"
#include "engine/scene.h"

namespace engine::desktop {

void SceneDrawer::Draw(Scene& scene, int width, int height) {
    renderer_.BeginFrame(width, height, backgroundTop, backgroundBottom);
    const Camera* camera = Camera::main();
    if (camera != nullptr && height > 0) {
        const CameraMatrices m =
            CameraMatrices::Of(*camera, static_cast<float>(width) / static_cast<float>(height));
        renderer_.SetCamera(m.view, m.projection, m.eye);
    }
    (void)scene;
    renderer_.EndFrame();
}

}  // namespace engine::desktop
