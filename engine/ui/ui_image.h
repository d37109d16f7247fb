#pragma once

#include "engine/ui/ui_graphic.h"

namespace engine {

struct Sprite;

// A picture filling its rectangle: the sprite tinted by the colour, or the plain colour when
// there is no sprite.
class Image final : public Graphic {
public:
    const Sprite* sprite = nullptr;
};

}  // namespace engine
