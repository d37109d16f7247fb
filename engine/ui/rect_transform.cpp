/*
 * Works out UI rectangles on demand from anchors, pivot, size and anchored position. FrameOf
 * climbs to the outermost rectangle, then Place lays out each level in canvas units on the way
 * down, and pixel results are multiplied by the one scale found at the top. The position setters
 * add the difference between the wanted and the current place to anchoredPosition, so the anchors
 * keep their effect when the parent or the screen changes size.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/runtime/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

// Looks only at the direct parent. A plain object in between ends the chain, and the rectangle
// below it is treated as outermost.
const RectTransform* ParentRect(const RectTransform& rt) {
    const Transform* parent = rt.transform().parent();
    return parent != nullptr ? parent->sceneObject().GetBehaviour<RectTransform>() : nullptr;
}

Rect ScreenFrame(float scale) {
    return Rect{0.0f, 0.0f, static_cast<float>(Screen::width()) / scale,
                static_cast<float>(Screen::height()) / scale};
}

struct Frame {
    Rect rect;           // canvas units
    float scale = 1.0f;  // pixels per canvas unit
};

// One walk up to the root, then the rectangles placed on the way back down: each level's parent
// is computed once.
Frame FrameOf(const RectTransform& rt) {
    // A canvas nested under another rectangle fails this test, so it is placed by its anchors and
    // takes the scale from above.
    if (const Canvas* canvas = rt.GetBehaviour<Canvas>(); canvas != nullptr && rt.isRootCanvas()) {
        const float scale = canvas->scaleFactor();
        return {ScreenFrame(scale), scale};
    }
    const RectTransform* parent = ParentRect(rt);
    if (parent == nullptr) {
        // With no canvas at the top, the screen itself is the parent and one unit is one pixel.
        return {RectTransform::Place(rt, ScreenFrame(1.0f)), 1.0f};
    }
    const Frame p = FrameOf(*parent);
    return {RectTransform::Place(rt, p.rect), p.scale};
}

glm::vec2 PivotPoint(const Rect& r, glm::vec2 pivot) {
    return {r.x + pivot.x * r.width, r.y + pivot.y * r.height};
}

}  // namespace

Rect RectTransform::Place(const RectTransform& rt, const Rect& parent) {
    // The anchors' share of the parent plus sizeDelta: a parent 400 wide with anchors 0.25 and
    // 0.75 and a sizeDelta of 20 gives 220. Equal anchors leave sizeDelta alone as the size.
    const float w = (rt.anchorMax.x - rt.anchorMin.x) * parent.width + rt.sizeDelta.x;
    const float h = (rt.anchorMax.y - rt.anchorMin.y) * parent.height + rt.sizeDelta.y;
    // The anchor reference point: where the pivot would sit with a zero anchored position.
    const float anchorX =
        parent.x + parent.width * (rt.anchorMin.x + (rt.anchorMax.x - rt.anchorMin.x) * rt.pivot.x);
    const float anchorY =
        parent.y +
        parent.height * (rt.anchorMin.y + (rt.anchorMax.y - rt.anchorMin.y) * rt.pivot.y);
    const float pivotX = anchorX + rt.anchoredPosition.x;
    const float pivotY = anchorY + rt.anchoredPosition.y;
    // Steps back from the pivot to the corner. Continuing the example with the parent at x 0,
    // pivot 0.5 and anchored position 10, the pivot is at 210 and the corner at 100.
    return Rect{pivotX - rt.pivot.x * w, pivotY - rt.pivot.y * h, w, h};
}

bool RectTransform::isRootCanvas() const {
    return GetBehaviour<Canvas>() != nullptr && ParentRect(*this) == nullptr;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    for (const RectTransform* rt = this; rt != nullptr; rt = ParentRect(*rt)) {
        if (Canvas* c = rt->GetBehaviour<Canvas>()) {
            // Overwritten on the way up, so the outermost canvas of the unbroken chain wins.
            found = c;
        }
    }
    return found;
}

glm::vec2 RectTransform::size() const {
    const Rect r = canvasRect();
    return {r.width, r.height};
}

Rect RectTransform::rect() const {
    const glm::vec2 s = size();
    // The origin is the pivot: a size of 200 by 100 with a centred pivot gives a corner at (-100,
    // -50).
    return Rect{-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Rect RectTransform::canvasRect() const {
    return FrameOf(*this).rect;
}

float RectTransform::scaleFactor() const {
    return FrameOf(*this).scale;
}

Rect RectTransform::screenRect() const {
    const Frame f = FrameOf(*this);
    return Rect{f.rect.x * f.scale, f.rect.y * f.scale, f.rect.width * f.scale,
                f.rect.height * f.scale};
}

glm::vec2 RectTransform::localPosition() const {
    const Frame f = FrameOf(*this);
    const glm::vec2 own = PivotPoint(f.rect, pivot);
    const RectTransform* parent = ParentRect(*this);
    if (parent == nullptr) {
        return own * f.scale;
    }
    // Measured from pivot to pivot in canvas units, not from the parent's corner.
    return own - PivotPoint(parent->canvasRect(), parent->pivot);
}

void RectTransform::localPosition(glm::vec2 value) {
    if (isRootCanvas()) {
        return;
    }
    // The pivot moves one canvas unit per unit of anchored position, so the difference is the
    // change (in pixels for a rectangle outside any parent rectangle, where the scale is 1).
    anchoredPosition += value - localPosition();
}

glm::vec2 RectTransform::worldPosition() const {
    const Frame f = FrameOf(*this);
    return PivotPoint(f.rect, pivot) * f.scale;
}

void RectTransform::worldPosition(glm::vec2 value) {
    if (isRootCanvas()) {
        return;
    }
    const Frame f = FrameOf(*this);
    // The gap is in pixels while anchoredPosition is in canvas units: 30 pixels at scale 1.5 add
    // 20.
    anchoredPosition += (value - PivotPoint(f.rect, pivot) * f.scale) / f.scale;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              glm::vec2 screenPoint,
                                                              const Camera* /*camera*/,
                                                              glm::vec2& localPoint) {
    const float scale = rect.scaleFactor();
    if (!std::isfinite(scale) || scale <= 0.0f || !std::isfinite(screenPoint.x) ||
        !std::isfinite(screenPoint.y)) {
        // localPoint is left untouched on failure.
        return false;
    }
    localPoint = (screenPoint - rect.worldPosition()) / scale;
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 p) {
    const Rect r = rect.screenRect();
    // Left and bottom edges count as inside, right and top do not, so a point on the border of two
    // adjoining rectangles hits just one.
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

// UI world positions are already screen pixels, so dropping z is the whole conversion.
glm::vec2 RectTransformUtility::WorldToScreenPoint(const Camera* /*camera*/, glm::vec3 worldPoint) {
    return {worldPoint.x, worldPoint.y};
}

}  // namespace engine
