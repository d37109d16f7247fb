/*
 * Reduces the shape's sprite asset path to its bare name.
 */
#include "src/gameplay/shape.h"

#include "engine/render/sprite_renderer.h"

std::string Shape::shapeVisualName() const {
    return engine::SpriteRenderer::SpriteName(shapeVisual);
}
