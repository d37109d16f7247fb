#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/behaviour.h"
#include "engine/ui/rect.h"

namespace engine {

class Camera;
class Canvas;

// The rectangle of a UI element inside its parent's rectangle: anchors (fractions of the parent
// rectangle), pivot (fraction of its own), anchored position (pivot from the anchor point) and
// size delta (size beyond the anchors' span), all in canvas units.
//
// It is the object's transform for position: once an object has a RectTransform, its
// Transform's local position is the pivot's offset from the parent rectangle's pivot (canvas
// units), and its world position is the pivot in screen pixels. Setting either moves the
// rectangle by changing the anchored position, which stays the stored value, so a rectangle
// anchored to an edge stays on that edge when the screen changes size. The z of a position is
// kept as given. Rotation and scale of UI objects are ignored.
//
// The parent frame: the parent's rectangle when the parent has a RectTransform; the whole screen
// in canvas units for a root Canvas (whose own anchors and size are then ignored); the whole
// screen in pixels (scale 1) for a rectangle outside any canvas.
class RectTransform final : public Behaviour {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // The rectangle in its own space: the pivot at the origin (canvas units).
    Rect rect() const;
    glm::vec2 size() const;
    // The rectangle in the root canvas's units, origin at the screen's bottom-left.
    Rect canvasRect() const;
    // The rectangle in screen pixels (origin bottom-left).
    Rect screenRect() const;
    // Screen pixels per canvas unit: the root canvas's scale factor, 1 outside a canvas.
    float scaleFactor() const;
    // The root canvas above (or on) this object, or null.
    Canvas* rootCanvas() const;

    // The pivot's offset from the parent rectangle's pivot in canvas units; for a rectangle with
    // no rectangle above it, the pivot in screen pixels. A root canvas cannot be moved.
    glm::vec2 localPosition() const;
    void localPosition(glm::vec2 value);
    // The pivot in screen pixels.
    glm::vec2 worldPosition() const;
    void worldPosition(glm::vec2 value);

    // The rectangle of `child` placed in a parent frame (canvas units): what every rectangle
    // computation above does once per level, exposed so a walk down the tree can reuse the
    // parent's result.
    static Rect Place(const RectTransform& child, const Rect& parentFrame);
    // Whether this rectangle is a root canvas (a Canvas with no rectangle above it).
    bool isRootCanvas() const;
};

// Conversions between screen points and UI rectangles, in the shape callers of a camera-based
// UI expect. UI space is screen space here, so the camera is accepted and not needed.
struct RectTransformUtility {
    // The screen point in `rect`'s own space (canvas units, pivot at the origin); false when the
    // rectangle has no usable scale.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                   const Camera* camera, glm::vec2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint);
    // A UI world point is already a screen point.
    static glm::vec2 WorldToScreenPoint(const Camera* camera, glm::vec3 worldPoint);
};

}  // namespace engine
