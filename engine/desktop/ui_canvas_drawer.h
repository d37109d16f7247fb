#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/color.h"
#include "engine/ui/rect.h"

struct ImDrawList;

namespace engine {
class Scene;
class SpriteRenderer;
struct Sprite;
struct UiElement;
}

namespace engine::desktop {

class TextDrawer;
class TextureCache;

// Finds sprites by asset path for drawing: a path that cannot be loaded is named in the log
// once and not tried again every frame.
class SpriteLookup {
public:
    const Sprite* Find(std::string_view assetPath);

private:
    std::vector<std::string> failed_;
};

// Draws one sprite into a rectangle of the draw list (top-left coordinates): its picture tinted,
// its drawn shape as a rounded rectangle, or without a sprite the flat shape its name suggests.
void DrawSpriteInRect(ImDrawList& list, TextureCache& textures, const Sprite* sprite,
                      std::string_view spriteName, const Rect& topLeftRect, const Color& color,
                      float cornerScale, std::vector<glm::vec2>& scratch,
                      std::vector<glm::vec2>& placed);

// Draws only the outline of a sprite's drawn shape (the rounded rectangle of a drawn sprite, or
// for a picture or no sprite the flat shape its name suggests), a line `thickness` pixels wide
// kept inside the rectangle.
void DrawSpriteOutlineInRect(ImDrawList& list, const Sprite* sprite,
                             std::string_view spriteName, const Rect& topLeftRect,
                             const Color& color, float thickness, float cornerScale,
                             std::vector<glm::vec2>& scratch, std::vector<glm::vec2>& placed);

// Draws the UI canvases back to front: images, sprites on UI objects, and text labels in the
// DejaVu font at the canvas's scale.
class UiCanvasDrawer {
public:
    UiCanvasDrawer(TextDrawer& text, TextureCache& textures, SpriteLookup& sprites)
        : text_(text), textures_(textures), sprites_(sprites) {}

    void Draw(Scene& scene, ImDrawList& list, int screenHeight);

private:
    void DrawElement(const UiElement& element);

    TextDrawer& text_;
    TextureCache& textures_;
    SpriteLookup& sprites_;
    ImDrawList* list_ = nullptr;
    int screenHeight_ = 0;
    std::vector<glm::vec2> outline_;
    std::vector<glm::vec2> placed_;
};

}  // namespace engine::desktop
