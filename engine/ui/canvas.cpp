#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/screen.h"

namespace engine {
namespace {

bool Usable(float value) {
    return std::isfinite(value) && value > 0.0f;
}

}  // namespace

float Canvas::scaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize) {
        return Usable(fixedScaleFactor) ? fixedScaleFactor : 1.0f;
    }
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    if (!Usable(width) || !Usable(height) || !Usable(referenceResolution.x) ||
        !Usable(referenceResolution.y)) {
        return 1.0f;
    }
    // Blending the logarithms keeps a screen twice as wide and half as high at scale 1 for a
    // half-way match, where blending the ratios would not.
    const float match =
        std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0.0f;
    const float logWidth = std::log2(width / referenceResolution.x);
    const float logHeight = std::log2(height / referenceResolution.y);
    const float scale = std::exp2(logWidth + (logHeight - logWidth) * match);
    return Usable(scale) ? scale : 1.0f;
}

glm::vec2 Canvas::size() const {
    const float s = scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

}  // namespace engine
