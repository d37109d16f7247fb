#pragma once

#include <glm/vec2.hpp>

#include "engine/behaviour.h"
#include "engine/rect.h"

namespace engine {

// The rectangle of a UI element inside its parent's rectangle: anchors (fractions of the parent
// rectangle), pivot (fraction of its own), anchored position (pivot from the anchor point) and
// size delta (size beyond the anchors' span). A parent without a RectTransform counts as the
// screen. The UI canvas builds on it.
class RectTransform final : public Behaviour {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // The rectangle in its own space: the pivot at the origin.
    Rect rect() const;
    glm::vec2 size() const;
    // The rectangle in screen pixels (origin bottom-left), ignoring rotation and scale.
    Rect screenRect() const;
};

}  // namespace engine
