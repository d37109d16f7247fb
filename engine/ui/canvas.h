#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/behaviour.h"

namespace engine {

// The root of a UI tree. Everything below it is measured in canvas units; the canvas maps them
// onto the screen with one scale factor, so a layout made for the reference resolution keeps its
// proportions on any screen. The canvas's own rectangle always covers the whole screen (its
// anchors and size are ignored). UI space is screen space: a rectangle's world position is its
// pivot in screen pixels (origin bottom-left), so no camera is needed to place or hit UI.
//
// Draw order: canvases by sortingOrder (lower first), equal orders in scene order; inside a
// canvas, parents before children and earlier siblings before later ones. What is drawn later is
// on top, and is what the pointer hits first.
class Canvas final : public Behaviour {
public:
    enum class ScaleMode : int {
        ConstantPixelSize = 0,  // scale factor = fixedScaleFactor
        ScaleWithScreenSize = 1,
    };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    // The screen size the layout was made for (canvas units).
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    // 0 follows the screen's width, 1 its height, between blends the two (logarithmically).
    float matchWidthOrHeight = 0.0f;
    float fixedScaleFactor = 1.0f;
    int sortingOrder = 0;

    // Screen pixels per canvas unit; always finite and above zero (1 when the settings or the
    // screen give nothing sensible).
    float scaleFactor() const;
    // This canvas's size in canvas units: the screen divided by the scale factor.
    glm::vec2 size() const;
};

}  // namespace engine
