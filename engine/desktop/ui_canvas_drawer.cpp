/*
 * Paints UI elements into an ImGui draw list: for each one its image, then a sprite renderer on
 * its object, then its text, so the text lands on top. Element rectangles count y upward from the
 * bottom of the screen and ImGui counts it downward, so each is flipped against the screen height
 * first. A sprite is drawn as a cached texture, else as a rounded rectangle, and with no sprite as
 * a filled outline picked by name. The scratch vectors are refilled for each outline, so nothing
 * in them outlasts a call.
 */
#include "engine/desktop/ui_canvas_drawer.h"

#include <algorithm>

#include <imgui.h>

#include "engine/desktop/scene_drawer.h"
#include "engine/desktop/sprite_shapes.h"
#include "engine/desktop/text_drawer.h"
#include "engine/desktop/texture_cache.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_walk.h"

namespace engine::desktop {
namespace {

// The outline drawing below casts a glm point array to ImVec2, which needs equal strides.
static_assert(sizeof(glm::vec2) == sizeof(ImVec2),
              "outline points are handed to ImGui as they are");

// Multiplies channel by channel, so white changes nothing and two half-transparent colours give an
// alpha of 0.25.
Color Times(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

const Sprite* SpriteLookup::Find(std::string_view assetPath) {
    if (assetPath.empty()) {
        return nullptr;
    }
    // Checked before loading, so a bad path costs one load and one warning; it stays failed for as
    // long as this lookup lives.
    for (const std::string& failed : failed_) {
        if (failed == assetPath) {
            return nullptr;
        }
    }
    std::string error;
    const Sprite* sprite = Sprites::Load(assetPath, error);
    if (sprite == nullptr) {
        failed_.emplace_back(assetPath);
        Log::Warning("desktop: " + error + "; it is drawn as a plain shape");
    }
    return sprite;
}

void DrawSpriteInRect(ImDrawList& list, TextureCache& textures, const Sprite* sprite,
                      std::string_view spriteName, const Rect& r, const Color& color,
                      float cornerScale, std::vector<glm::vec2>& scratch,
                      std::vector<glm::vec2>& placed) {
    // Written as a negated comparison so that NaN sizes are turned away along with zero and
    // negative ones.
    if (!(r.width > 0.0f) || !(r.height > 0.0f)) {
        return;
    }
    const ImVec2 a(r.x, r.y);
    const ImVec2 b(r.x + r.width, r.y + r.height);
    if (sprite != nullptr && !sprite->isDrawnShape()) {
        // A picture without a usable texture gets 0 and falls through to the rounded rectangle
        // below.
        if (const unsigned texture = textures.TextureOf(*sprite); texture != 0) {
            list.AddImage(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)), a, b,
                          ImVec2(0, 0), ImVec2(1, 1), ToImColor(color));
            return;
        }
    }
    if (sprite != nullptr) {
        // The radius is capped at half the shorter side: 16 at scale 1 in a 40 by 20 rectangle
        // becomes 10. A negative one is raised to 0 when drawn.
        const float radius = std::min({sprite->cornerRadius * cornerScale, r.width * 0.5f,
                                       r.height * 0.5f});
        list.AddRectFilled(a, b, ToImColor(Times(sprite->color, color)), std::max(radius, 0.0f));
        return;
    }
    SpriteOutline(SpriteShapeFromName(spriteName), scratch);
    // Slot 0 holds the centre and the outline follows from slot 1. FillShape receives a bare
    // pointer, so this array must stay one longer than scratch.
    placed.resize(scratch.size() + 1);
    const glm::vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    placed[0] = centre;
    for (std::size_t i = 0; i < scratch.size(); ++i) {
        // The outline's y points up; the draw list's down.
        placed[i + 1] = centre + glm::vec2(scratch[i].x * r.width, -scratch[i].y * r.height);
    }
    SceneDrawer::FillShape(list, scratch, placed.data(), color);
}

void DrawSpriteOutlineInRect(ImDrawList& list, const Sprite* sprite,
                             std::string_view spriteName, const Rect& r, const Color& color,
                             float thickness, float cornerScale, std::vector<glm::vec2>& scratch,
                             std::vector<glm::vec2>& placed) {
    // A side no longer than the line is thick would leave the inset shape with no extent, so
    // nothing is drawn.
    if (!(r.width > thickness) || !(r.height > thickness) || !(thickness > 0.0f)) {
        return;
    }
    // The line's middle runs half its width inside the rectangle. A picture has no outline of
    // its own: the shape its name suggests gives it.
    const float half = thickness * 0.5f;
    if (sprite != nullptr && sprite->isDrawnShape()) {
        const float radius =
            std::min({sprite->cornerRadius * cornerScale, r.width * 0.5f, r.height * 0.5f});
        list.AddRect(
            ImVec2(r.x + half, r.y + half), ImVec2(r.x + r.width - half, r.y + r.height - half),
            ToImColor(Times(sprite->color, color)), std::max(radius - half, 0.0f), 0, thickness);
        return;
    }
    SpriteOutline(SpriteShapeFromName(spriteName), scratch);
    placed.resize(scratch.size());
    const glm::vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    // Shrinking by the whole thickness leaves half of it free on each side: an outline x of 0.5 in
    // a 100 wide rectangle with a line of 4 lands 48 from the centre.
    const glm::vec2 extent(r.width - thickness, r.height - thickness);
    for (std::size_t i = 0; i < scratch.size(); ++i) {
        placed[i] = centre + glm::vec2(scratch[i].x * extent.x, -scratch[i].y * extent.y);
    }
    list.AddPolyline(reinterpret_cast<const ImVec2*>(placed.data()),
                     static_cast<int>(placed.size()), ToImColor(color), ImDrawFlags_Closed,
                     thickness);
}

void UiCanvasDrawer::Draw(Scene& scene, ImDrawList& list, int screenHeight) {
    // DrawElement reads the list and height from these members, so they are set before the walk;
    // the list pointer is dropped afterwards because it belongs to the caller.
    list_ = &list;
    screenHeight_ = screenHeight;
    ForEachUiElement(scene, [this](const UiElement& element) { DrawElement(element); });
    list_ = nullptr;
}

void UiCanvasDrawer::DrawElement(const UiElement& element) {
    const Rect& s = element.screenRect;
    // The top edge is the flipped upper edge: on a 960 high screen, y 100 with height 50 gives 960
    // - 150 = 810.
    const Rect topLeft{s.x, static_cast<float>(screenHeight_) - (s.y + s.height), s.width,
                       s.height};
    if (element.image != nullptr) {
        const Image& image = *element.image;
        if (image.sprite == nullptr) {
            list_->AddRectFilled(ImVec2(topLeft.x, topLeft.y),
                                 ImVec2(topLeft.x + topLeft.width, topLeft.y + topLeft.height),
                                 ToImColor(image.color));
        } else {
            // The name stays empty because it is read only when there is no sprite.
            DrawSpriteInRect(*list_, textures_, image.sprite, {}, topLeft, image.color,
                             element.scaleFactor, outline_, placed_);
        }
    }
    if (element.object != nullptr) {
        if (const SpriteRenderer* sprite = element.object->GetBehaviour<SpriteRenderer>();
            sprite != nullptr && sprite->isActiveAndEnabled()) {
            // Centred on the object, `size` pixels.
            const glm::vec3 centre = sprite->transform().position();
            // The same flip from a centre point: y 100 and height 40 on a 960 high screen put the
            // top at 840.
            const Rect r{centre.x - sprite->size.x * 0.5f,
                         static_cast<float>(screenHeight_) - centre.y - sprite->size.y * 0.5f,
                         sprite->size.x, sprite->size.y};
            if (sprite->outlineOnly) {
                DrawSpriteOutlineInRect(*list_, sprites_.Find(sprite->sprite),
                                        SpriteRenderer::SpriteName(sprite->sprite), r,
                                        sprite->outlineColor, sprite->outlineWidth,
                                        element.scaleFactor, outline_, placed_);
            } else {
                DrawSpriteInRect(*list_, textures_, sprites_.Find(sprite->sprite),
                                 SpriteRenderer::SpriteName(sprite->sprite), r, sprite->color,
                                 element.scaleFactor, outline_, placed_);
            }
        }
    }
    if (element.text != nullptr && !element.text->text().empty()) {
        const Text& text = *element.text;
        TextDrawer::Options options;
        options.size = std::max(1.0f, static_cast<float>(text.fontSize) * element.scaleFactor);
        options.wrap = true;
        options.richText = true;
        // Relies on the alignment values running row by row and on the order of HAlign and VAlign:
        // 5 gives 5 % 3 = 2, right, and 5 / 3 = 1, middle.
        const int anchor = static_cast<int>(text.alignment);
        options.horizontal = static_cast<HAlign>(anchor % 3);  // left, centre, right
        options.vertical = static_cast<VAlign>(anchor / 3);    // upper, middle, lower
        text_.Draw(*list_, topLeft, text.text(), text.color, options);
    }
}

}  // namespace engine::desktop
