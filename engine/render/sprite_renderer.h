#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/render/color.h"
#include "engine/render/live_list.h"
#include "engine/scene/behaviour.h"

namespace engine {

// Draws an image on a rectangle of `size` (world units, or pixels under a UI rectangle)
// centred on the object, tinted by `color`. `sprite` is the image's asset path; its file name
// without the extension is the sprite's name. An empty path draws a plain rectangle.
//
// With `outlineOnly` a sprite shows only an outline, a line `outlineWidth` pixels wide in
// `outlineColor`, and `color` is not used: of its drawn shape, or for a picture of the flat shape
// its name suggests (a UI sprite; a sprite in the world draws its picture as usual).
//
// File fields: "sprite", "color", "size" ([w, h]), "outlineOnly", "outlineColor",
// "outlineWidth".
class SpriteRenderer : public Behaviour, public LiveList<SpriteRenderer> {
public:
    std::string sprite;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec2 size{1.0f, 1.0f};
    bool outlineOnly = false;
    Color outlineColor{1.0f, 1.0f, 1.0f, 1.0f};
    float outlineWidth = 6.0f;

    // "images/star.png" gives "star".
    static std::string SpriteName(const std::string& assetPath);
};

}  // namespace engine
