#pragma once

#include "engine/render/color.h"
#include "engine/scene/behaviour.h"

namespace engine {

// What a UI element draws on its object's RectTransform. `raycastTarget`: whether the pointer
// hits it, so an image over a button keeps presses from reaching the button.
class Graphic : public Behaviour {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;
};

}  // namespace engine
