#include "engine/rect_transform.h"

#include "engine/scene_object.h"
#include "engine/screen.h"

namespace engine {
namespace {

Rect ParentScreenRect(const RectTransform& rt) {
    const Transform* parent = rt.transform().parent();
    const RectTransform* parentRect =
        parent != nullptr ? parent->sceneObject().GetBehaviour<RectTransform>() : nullptr;
    if (parentRect != nullptr)
        return parentRect->screenRect();
    return Rect{0.0f, 0.0f, static_cast<float>(Screen::width()),
                static_cast<float>(Screen::height())};
}

// The size is taken from a parent rectangle already at hand: asking the parent again at every
// level would double the work per level of the UI tree.
glm::vec2 SizeIn(const RectTransform& rt, const Rect& parent) {
    return {(rt.anchorMax.x - rt.anchorMin.x) * parent.width + rt.sizeDelta.x,
            (rt.anchorMax.y - rt.anchorMin.y) * parent.height + rt.sizeDelta.y};
}

}  // namespace

glm::vec2 RectTransform::size() const {
    return SizeIn(*this, ParentScreenRect(*this));
}

Rect RectTransform::rect() const {
    const glm::vec2 s = size();
    return Rect{-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Rect RectTransform::screenRect() const {
    const Rect parent = ParentScreenRect(*this);
    const glm::vec2 s = SizeIn(*this, parent);
    // The anchor reference point: where the pivot would sit with a zero anchored position.
    const float anchorX =
        parent.x + parent.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x);
    const float anchorY =
        parent.y + parent.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y);
    const float pivotX = anchorX + anchoredPosition.x;
    const float pivotY = anchorY + anchoredPosition.y;
    return Rect{pivotX - pivot.x * s.x, pivotY - pivot.y * s.y, s.x, s.y};
}

}  // namespace engine
