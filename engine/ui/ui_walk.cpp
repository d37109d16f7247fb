#include "engine/ui/ui_walk.h"

#include <vector>

#include "engine/runtime/engine_state.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_text.h"

namespace engine {
namespace {

struct UiWalkState {
    std::vector<Canvas*> canvases;
};

template <class T>
const T* Enabled(const SceneObject& object) {
    const T* found = object.GetBehaviour<T>();
    return found != nullptr && found->enabled() ? found : nullptr;
}

// Root canvases in scene order: a canvas below a rectangle belongs to the tree above it.
void CollectCanvases(SceneObject& object, std::vector<Canvas*>& out) {
    if (!object.activeSelf()) {
        return;
    }
    if (Canvas* canvas = object.GetBehaviour<Canvas>(); canvas != nullptr && canvas->enabled()) {
        const RectTransform* rect = object.GetBehaviour<RectTransform>();
        if (rect == nullptr || rect->isRootCanvas()) {
            out.push_back(canvas);
            return;
        }
    }
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        CollectCanvases(t.GetChild(i)->sceneObject(), out);
    }
}

void Visit(SceneObject& object, const Rect& parentFrame, const Canvas& canvas, float scale,
           int depth, UiElementVisitor visit, void* user) {
    if (!object.activeSelf()) {
        return;
    }
    Rect frame = parentFrame;
    const RectTransform* rect = object.GetBehaviour<RectTransform>();
    if (rect != nullptr) {
        frame = depth == 0 ? parentFrame : RectTransform::Place(*rect, parentFrame);
        UiElement e;
        e.object = &object;
        e.rect = rect;
        e.canvas = &canvas;
        e.screenRect =
            Rect{frame.x * scale, frame.y * scale, frame.width * scale, frame.height * scale};
        e.scaleFactor = scale;
        e.depth = depth;
        e.image = Enabled<Image>(object);
        e.text = Enabled<Text>(object);
        e.slider = Enabled<Slider>(object);
        visit(e, user);
    }
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        Visit(t.GetChild(i)->sceneObject(), frame, canvas, scale, depth + 1, visit, user);
    }
}

}  // namespace

void ForEachUiElement(Scene& scene, UiElementVisitor visit, void* user) {
    // Kept between calls so steady frames do not allocate; a visitor never walks again inside a
    // walk, so one buffer serves. It lives in the engine state: a reset drops the pointers to
    // canvases of a scene that is gone.
    std::vector<Canvas*>& canvases = EngineState::Slot<UiWalkState>().canvases;
    canvases.clear();
    for (int i = 0; i < scene.rootCount(); ++i) {
        CollectCanvases(scene.root(i), canvases);
    }
    // Insertion sort: stable, in place, and the list is short.
    for (std::size_t i = 1; i < canvases.size(); ++i) {
        Canvas* c = canvases[i];
        std::size_t j = i;
        while (j > 0 && canvases[j - 1]->sortingOrder > c->sortingOrder) {
            canvases[j] = canvases[j - 1];
            --j;
        }
        canvases[j] = c;
    }
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        Canvas& canvas = *canvases[i];
        if (!canvas.sceneObject().activeInHierarchy()) {
            continue;
        }
        const float scale = canvas.scaleFactor();
        const glm::vec2 size = canvas.size();
        Visit(canvas.sceneObject(), Rect{0.0f, 0.0f, size.x, size.y}, canvas, scale, 0, visit,
              user);
    }
}

}  // namespace engine
