/*
 * Finds which UI element lies under a point and delivers presses and releases to its handler.
 * Route reads the mouse and calls Down or Up; both go through Send, which raycasts, updates the
 * gesture state and calls the handler. That state lives in the engine state and links a release to
 * its press. SceneHearsPointer reads it too, so Route has to run before scene code asks.
 */
#include "engine/ui/ui_pointer.h"

#include <exception>
#include <string>

#include "engine/input/input.h"
#include "engine/runtime/engine_state.h"
#include "engine/runtime/log.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_walk.h"

namespace engine {
namespace {

// The first enabled handler in behaviour order wins. `behaviour` is written only on success, so
// callers should start it at null.
IPointerHandler* HandlerOn(const SceneObject& object, Behaviour** behaviour) {
    for (int i = 0; i < object.behaviourCount(); ++i) {
        Behaviour& b = object.behaviour(i);
        if (!b.enabled()) {
            continue;
        }
        if (auto* handler = dynamic_cast<IPointerHandler*>(&b)) {
            *behaviour = &b;
            return handler;
        }
    }
    return nullptr;
}

bool IsTarget(const SceneObject& object) {
    Behaviour* unused = nullptr;
    if (HandlerOn(object, &unused) != nullptr) {
        return true;
    }
    for (int i = 0; i < object.behaviourCount(); ++i) {
        const auto* graphic = dynamic_cast<const Graphic*>(&object.behaviour(i));
        if (graphic != nullptr && graphic->enabled() && graphic->raycastTarget) {
            return true;
        }
    }
    return false;
}

struct PointerState {
    // The handler the gesture's press reached (compared, never called through: it may be gone
    // by the release), and whether that press landed on the UI at all.
    const Behaviour* pressed = nullptr;
    // Not cleared by a release, only replaced by the next press, so SceneHearsPointer still
    // answers false in the frame of the release.
    bool pressOnUi = false;
    bool keptFromScene = false;
};

PointerState& State() {
    return EngineState::Slot<PointerState>();
}

struct RaycastState {
    glm::vec2 point;
    SceneObject* top = nullptr;
};

enum class Phase { Down, Up };

Behaviour* Send(Scene& scene, glm::vec2 point, Phase phase) {
    const UiPointer::Hit hit = UiPointer::Raycast(scene, point);
    PointerState& state = State();
    if (phase == Phase::Down) {
        // Stored before the handler runs, and also when nothing was hit, so a press on empty space
        // forgets the previous handler.
        state.pressed = hit.handler;
        state.pressOnUi = hit.object != nullptr;
    } else {
        const Behaviour* pressed = state.pressed;
        // Cleared whether or not the handlers match, so a second release without a new press
        // reaches no handler.
        state.pressed = nullptr;
        if (hit.handler != pressed) {
            return nullptr;  // the press of this gesture was not on this handler
        }
    }
    if (hit.handler == nullptr) {
        return nullptr;
    }
    // Cannot be null: HandlerOn chose this behaviour by the same cast.
    auto* handler = dynamic_cast<IPointerHandler*>(hit.handler);
    const PointerEventData data{point};
    try {
        if (phase == Phase::Down) {
            handler->OnPointerDown(data);
        } else {
            handler->OnPointerUp(data);
        }
    } catch (const std::exception& e) {
        Log::Exception(e, hit.handler->typeName() +
                              (phase == Phase::Down ? ".OnPointerDown" : ".OnPointerUp") +
                              " on \"" + hit.handler->sceneObject().name() + "\"");
    }
    return hit.handler;
}

}  // namespace

UiPointer::Hit UiPointer::Raycast(Scene& scene, glm::vec2 point) {
    RaycastState state{point, nullptr};
    ForEachUiElement(scene, [&state](const UiElement& e) {
        const Rect& r = e.screenRect;
        // The right and top edges are excluded: x = 100 with width 50 holds 100 but not 150, so
        // rectangles sharing an edge never both claim a point.
        if (state.point.x >= r.x && state.point.x < r.x + r.width && state.point.y >= r.y &&
            state.point.y < r.y + r.height && IsTarget(*e.object)) {
            // Elements arrive back to front, so each later match overwrites the one it is drawn
            // over.
            state.top = e.object;
        }
    });
    Hit hit;
    hit.object = state.top;
    // Starts at the hit element itself and climbs its parents without testing their rectangles, so
    // a child sticking out of its button still presses it.
    for (Transform* t = state.top != nullptr ? &state.top->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        Behaviour* behaviour = nullptr;
        if (HandlerOn(t->sceneObject(), &behaviour) != nullptr) {
            hit.handler = behaviour;
            break;
        }
    }
    return hit;
}

void UiPointer::Route(Scene& scene) {
    // Down goes first so that a click that begins and ends within one frame is complete; reversed,
    // Up would find no recorded press.
    if (Input::GetMouseButtonDown(0)) {
        Down(scene, Input::mousePosition());
    }
    if (Input::GetMouseButtonUp(0)) {
        Up(scene, Input::mousePosition());
    }
}

Behaviour* UiPointer::Down(Scene& scene, glm::vec2 point) {
    return Send(scene, point, Phase::Down);
}

Behaviour* UiPointer::Up(Scene& scene, glm::vec2 point) {
    return Send(scene, point, Phase::Up);
}

bool UiPointer::SceneHearsPointer() {
    const PointerState& state = State();
    return !state.pressOnUi && !state.keptFromScene;
}

void UiPointer::KeepPointerFromScene(bool keep) {
    // Stays in force until called with false. Send does not read it, so UI handlers go on
    // receiving events.
    State().keptFromScene = keep;
}

}  // namespace engine
