#pragma once

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine::desktop {

// Sprites are drawn as flat shapes picked by the sprite's name, so the game reads well without
// any image files: "circle", "sphere", "ball", "disc" are round; "cube", "square", "box" a
// square with soft corners; "triangle", "cone", "pyramid" a triangle; "star" a star; "cylinder"
// a rounded upright bar; "hand" a hand pointing up with its index finger (the fingertip at
// about (-0.02, 0.49) of the unit square); anything else (and no name) a rectangle with soft
// corners.
enum class SpriteShape { Rectangle, Circle, Square, Triangle, Star, Bar, Hand };

SpriteShape SpriteShapeFromName(std::string_view spriteName);

// The outline of the shape inside the unit square around the origin (x right, y up), counter
// clockwise; every point can be seen from the origin, so a fan from the origin fills it.
void SpriteOutline(SpriteShape shape, std::vector<glm::vec2>& points);

}  // namespace engine::desktop
