#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Scene;
}

namespace engine::desktop {

class GlRenderer;

// Draws what the scene's renderer behaviours describe, seen through the main camera, over the
// background gradient.
class SceneDrawer {
public:
    // Soft colours of the background, top and bottom.
    glm::vec3 backgroundTop{0.78f, 0.88f, 0.98f};
    glm::vec3 backgroundBottom{0.98f, 0.90f, 0.86f};

    explicit SceneDrawer(GlRenderer& renderer) : renderer_(renderer) {}
    void Draw(Scene& scene, int width, int height);

private:
    GlRenderer& renderer_;
};

}  // namespace engine::desktop
