#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/color.h"

struct ImDrawList;

namespace engine {
class Scene;
}

namespace engine::desktop {

class GlRenderer;
class SpriteLookup;
class TextureCache;

// Draws what the renderer behaviours describe, seen through the main camera, over a soft
// gradient: meshes lit, lines as round bars, particles as small fading balls, and sprites as
// flat shapes laid over the scene (into `overlay`).
class SceneDrawer {
public:
    // Soft colours of the background, top and bottom.
    glm::vec3 backgroundTop{0.80f, 0.89f, 0.98f};
    glm::vec3 backgroundBottom{0.99f, 0.91f, 0.87f};

    SceneDrawer(GlRenderer& renderer, TextureCache& textures, SpriteLookup& sprites)
        : renderer_(renderer), textures_(textures), sprites_(sprites) {}
    void Draw(Scene& scene, int width, int height, ImDrawList* overlay);

    // Sprite and UI shapes: a filled outline (SpriteOutline) mapped through `place`.
    static void FillShape(ImDrawList& list, const std::vector<glm::vec2>& outline,
                          const glm::vec2* placed, const Color& color);

private:
    void DrawMeshes();
    void DrawLines();
    void DrawParticles();
    void DrawSprites(ImDrawList& overlay, int width, int height);

    GlRenderer& renderer_;
    TextureCache& textures_;
    SpriteLookup& sprites_;
    glm::mat4 viewProjection_{1.0f};
    std::vector<glm::vec2> outline_;
    std::vector<glm::vec2> placed_;
};

}  // namespace engine::desktop
