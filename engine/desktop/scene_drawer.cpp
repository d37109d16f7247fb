/*
 * Draws one frame from the lists that the renderer behaviours keep of themselves. Draw opens the
 * frame, sets the main camera, sends meshes, lines and particles to the GL renderer, and then
 * projects sprites to pixels on the CPU and adds them to an ImGui draw list. viewProjection_ is
 * stored by Draw before DrawSprites reads it. outline_ and placed_ are scratch buffers refilled
 * for each sprite drawn as a shape.
 */
#include "engine/desktop/scene_drawer.h"

#include <algorithm>

#include <imgui.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/camera.h"
#include "engine/desktop/camera_matrices.h"
#include "engine/desktop/gl_renderer.h"
#include "engine/desktop/sprite_shapes.h"
#include "engine/desktop/text_drawer.h"
#include "engine/desktop/texture_cache.h"
#include "engine/desktop/ui_canvas_drawer.h"
#include "engine/render/sprite.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/transform.h"

namespace engine::desktop {
namespace {

// Templates in the dormant scene, and anything switched off, are not drawn.
template <class T>
bool Visible(const T& item) {
    return item.isActiveAndEnabled() && !item.sceneObject().scene().dormant();
}

// DrawMeshes casts one enum to the other by value, so a reordering of either has to stop the
// build.
static_assert(static_cast<int>(PrimitiveType::Cube) == static_cast<int>(PrimitiveShape::Cube) &&
                  static_cast<int>(PrimitiveType::Sphere) == static_cast<int>(PrimitiveShape::Sphere) &&
                  static_cast<int>(PrimitiveType::Cylinder) == static_cast<int>(PrimitiveShape::Cylinder) &&
                  static_cast<int>(PrimitiveType::Cone) == static_cast<int>(PrimitiveShape::Cone) &&
                  static_cast<int>(PrimitiveType::Quad) == static_cast<int>(PrimitiveShape::Quad),
              "the renderer's shapes follow the engine's primitive order");

glm::vec4 Vec(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

// `placed` must hold outline.size() + 1 points, already in pixels. Of `outline` only the size is
// read here. Fewer than three points enclose no area and draw nothing.
void SceneDrawer::FillShape(ImDrawList& list, const std::vector<glm::vec2>& outline,
                            const glm::vec2* placed, const Color& color) {
    if (outline.size() < 3) {
        return;
    }
    const ImU32 col = ToImColor(color);
    // placed[0] is the centre, placed[1..] the outline: a fan fills any shape seen from it.
    const ImVec2 centre(placed[0].x, placed[0].y);
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 a = placed[1 + i];
        // The modulo joins the last point back to the first: with n = 4, i = 3 pairs placed[4]
        // with placed[1].
        const glm::vec2 b = placed[1 + (i + 1) % n];
        list.AddTriangleFilled(centre, ImVec2(a.x, a.y), ImVec2(b.x, b.y), col);
    }
    // An outline of the same colour smooths the fan's edge with ImGui's anti-aliasing.
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 a = placed[1 + i];
        const glm::vec2 b = placed[1 + (i + 1) % n];
        list.AddLine(ImVec2(a.x, a.y), ImVec2(b.x, b.y), col, 1.0f);
    }
}

// BeginFrame and EndFrame run whatever happens between them, so without a main camera the frame
// still shows its background. The size check also keeps the aspect ratio from dividing by zero.
void SceneDrawer::Draw(Scene& /*scene*/, int width, int height, ImDrawList* overlay) {
    renderer_.BeginFrame(width, height, backgroundTop, backgroundBottom);
    const Camera* camera = Camera::main();
    if (camera != nullptr && width > 0 && height > 0) {
        const CameraMatrices m =
            CameraMatrices::Of(*camera, static_cast<float>(width) / static_cast<float>(height));
        renderer_.SetCamera(m.view, m.projection, m.eye);
        // Kept for DrawSprites, which projects its points itself; it has to be the same camera the
        // meshes were drawn with.
        viewProjection_ = m.projection * m.view;
        DrawMeshes();
        DrawLines();
        DrawParticles();
        if (overlay != nullptr) {
            DrawSprites(*overlay, width, height);
        }
    }
    renderer_.EndFrame();
}

void SceneDrawer::DrawMeshes() {
    // Opaque first, so the see-through ones blend over what is behind them.
    for (int pass = 0; pass < 2; ++pass) {
        for (const MeshRenderer* mesh : MeshRenderer::all()) {
            // Draws a mesh in exactly one pass: with alpha 0.5 the first test is true, so pass 0
            // skips it and pass 1 draws it. An alpha of 0.999 or more counts as opaque.
            if (!Visible(*mesh) || (mesh->color.a < 0.999f) != (pass == 1)) {
                continue;
            }
            const auto shape = static_cast<PrimitiveShape>(mesh->primitive);
            glm::mat4 model = mesh->transform().localToWorldMatrix();
            // Column 3 is the translation, so the offset is added in world space and is neither
            // turned nor scaled by the transform.
            model[3] += glm::vec4(mesh->drawOffset, 0.0f);
            renderer_.DrawMesh(shape, model, Vec(mesh->color));
        }
    }
}

void SceneDrawer::DrawLines() {
    for (const LineRenderer* line : LineRenderer::all()) {
        if (!Visible(*line) || line->positions.size() < 2) {
            continue;
        }
        // Only the points go through this matrix. The width is used as it is, so scaling the
        // object does not thicken its line.
        const glm::mat4 toWorld =
            line->useWorldSpace ? glm::mat4(1.0f) : line->transform().localToWorldMatrix();
        const glm::vec4 color = Vec(line->color);
        glm::vec3 previous = glm::vec3(toWorld * glm::vec4(line->positions[0], 1.0f));
        for (std::size_t i = 1; i < line->positions.size(); ++i) {
            const glm::vec3 next = glm::vec3(toWorld * glm::vec4(line->positions[i], 1.0f));
            renderer_.DrawSegment(previous, next, line->width, color);
            // A ball at every bend, so a polyline's corners are round instead of notched.
            if (i + 1 < line->positions.size()) {
                // The sphere mesh has diameter 1, so scaling by the width makes a ball as wide as
                // the line. Four points give three segments and two balls.
                const glm::mat4 ball = glm::scale(glm::translate(glm::mat4(1.0f), next),
                                                  glm::vec3(line->width));
                renderer_.DrawMesh(PrimitiveShape::Sphere, ball, color);
            }
            previous = next;
        }
    }
}

void SceneDrawer::DrawParticles() {
    for (const ParticleSystem* system : ParticleSystem::all()) {
        if (!Visible(*system)) {
            continue;
        }
        for (const Particle& p : system->particles()) {
            // The share of life left, 1 at birth and 0 at the end. A particle without a positive
            // start lifetime gets 0 and is skipped below.
            const float life =
                p.startLifetime > 0.0f ? std::clamp(p.remainingLifetime / p.startLifetime, 0.0f, 1.0f)
                                       : 0.0f;
            // Written as a negation so that a NaN size is skipped too.
            if (!(p.size > 0.0f) || life <= 0.0f) {
                continue;
            }
            // Fades out over its last half and shrinks a little as it goes.
            const float alpha = p.color.a * std::min(1.0f, life * 2.0f);
            // With a quarter of its life left, a particle has half its alpha and 0.6 + 0.4 * 0.25
            // = 0.7 of its size.
            const float size = p.size * (0.6f + 0.4f * life);
            // The position is taken as a world position; the system's own transform plays no part.
            const glm::mat4 model =
                glm::scale(glm::translate(glm::mat4(1.0f), p.position), glm::vec3(size));
            renderer_.DrawMesh(PrimitiveShape::Sphere, model,
                               glm::vec4(p.color.r, p.color.g, p.color.b, std::min(alpha, 0.998f)),
                               true);
        }
    }
}

// A sprite takes one of three ways: a picture with a texture becomes an image quad, a picture that
// is a drawn shape becomes a tinted square, and a sprite with no picture gets an outline chosen by
// its name.
void SceneDrawer::DrawSprites(ImDrawList& overlay, int width, int height) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    for (const SpriteRenderer* sprite : SpriteRenderer::all()) {
        // Sprites of the UI are the canvas's to draw.
        if (!Visible(*sprite) || sprite->sceneObject().GetBehaviour<RectTransform>() != nullptr) {
            continue;
        }
        const Sprite* picture = sprites_.Find(sprite->sprite);
        const glm::mat4 toClip = viewProjection_ * sprite->transform().localToWorldMatrix();
        // Maps a point of the unit square to overlay pixels, with y turned over because clip space
        // points up and pixels run down. At 800 x 600, a point at (0.5, 0.5) after the divide
        // lands on (600, 150).
        auto project = [&](glm::vec2 local, glm::vec2& out) {
            const glm::vec4 clip = toClip * glm::vec4(local * sprite->size, 0.0f, 1.0f);
            // A point level with or behind the eye has no place on the screen. One such point
            // drops the whole sprite; nothing is clipped.
            if (clip.w <= 1e-5f) {
                return false;
            }
            out = {(clip.x / clip.w + 1.0f) * 0.5f * w, (1.0f - clip.y / clip.w) * 0.5f * h};
            return true;
        };
        if (picture != nullptr && !picture->isDrawnShape()) {
            const unsigned texture = textures_.TextureOf(*picture);
            glm::vec2 c[4];
            // Corners go top left, top right, bottom right, bottom left, matching the texture
            // coordinates below. A texture of 0 draws nothing, and the `continue` keeps such a
            // sprite from falling back to a shape.
            if (texture != 0 && project({-0.5f, 0.5f}, c[0]) && project({0.5f, 0.5f}, c[1]) &&
                project({0.5f, -0.5f}, c[2]) && project({-0.5f, -0.5f}, c[3])) {
                overlay.AddImageQuad(
                    reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)),
                    ImVec2(c[0].x, c[0].y), ImVec2(c[1].x, c[1].y), ImVec2(c[2].x, c[2].y),
                    ImVec2(c[3].x, c[3].y), ImVec2(0, 0), ImVec2(1, 0), ImVec2(1, 1),
                    ImVec2(0, 1), ToImColor(sprite->color));
            }
            continue;
        }
        Color color = sprite->color;
        if (picture != nullptr) {
            SpriteOutline(SpriteShape::Square, outline_);
            color = {color.r * picture->color.r, color.g * picture->color.g,
                     color.b * picture->color.b, color.a * picture->color.a};
        } else {
            SpriteOutline(SpriteShapeFromName(SpriteRenderer::SpriteName(sprite->sprite)), outline_);
        }
        // One slot more than the outline, for the centre that FillShape expects in placed_[0].
        placed_.resize(outline_.size() + 1);
        bool inFront = project(glm::vec2(0.0f), placed_[0]);
        for (std::size_t i = 0; inFront && i < outline_.size(); ++i) {
            inFront = project(outline_[i], placed_[i + 1]);
        }
        if (inFront && sprite->outlineOnly) {
            static_assert(sizeof(glm::vec2) == sizeof(ImVec2), "points handed over as they are");
            // Skips the centre in placed_[0], which is not part of the outline. The line width is
            // in pixels and does not shrink with distance.
            overlay.AddPolyline(reinterpret_cast<const ImVec2*>(placed_.data() + 1),
                                static_cast<int>(outline_.size()), ToImColor(sprite->outlineColor),
                                ImDrawFlags_Closed, sprite->outlineWidth);
        } else if (inFront) {
            FillShape(overlay, outline_, placed_.data(), color);
        }
    }
}

}  // namespace engine::desktop
