#pragma once

#include "engine/ui/rect.h"

namespace engine {

class Canvas;
class Image;
class RectTransform;
class Scene;
class SceneObject;
class Slider;
class Text;

// One UI element as the renderer and the pointer see it this frame. The pointers stay valid for
// the call only.
struct UiElement {
    SceneObject* object = nullptr;
    const RectTransform* rect = nullptr;
    const Canvas* canvas = nullptr;  // the root canvas it belongs to
    Rect screenRect;                 // screen pixels, origin bottom-left
    float scaleFactor = 1.0f;        // screen pixels per canvas unit (font sizes, corner radii)
    int depth = 0;                   // 0 for the canvas itself
    const Image* image = nullptr;    // enabled ones only
    const Text* text = nullptr;
    const Slider* slider = nullptr;
};

using UiElementVisitor = void (*)(const UiElement& element, void* user);

// Every active object with a RectTransform under every active root canvas of `scene`, in draw
// order (canvas.h): back to front. Objects below an inactive one are skipped; an object without a
// RectTransform inside a canvas is passed over, its children measured in its parent's rectangle.
// Allocates nothing once the scene's canvas count has been seen.
void ForEachUiElement(Scene& scene, UiElementVisitor visit, void* user);

template <class Fn>
void ForEachUiElement(Scene& scene, Fn&& fn) {
    ForEachUiElement(
        scene, [](const UiElement& element, void* user) { (*static_cast<Fn*>(user))(element); },
        &fn);
}

}  // namespace engine
