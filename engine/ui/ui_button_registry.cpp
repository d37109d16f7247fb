/*
 * Keeps named buttons in a list held by the engine state and turns a name into a pointer gesture.
 * Press asks Locate for a point; Locate goes through the list in registration order, takes each
 * candidate's centre and raycasts there. Press then sends a press and a release to that point
 * through UiPointer, so the button's own handler runs. The list holds raw pointers that Locate
 * dereferences, so a button must be unregistered before it is destroyed.
 */
#include "engine/ui/ui_button_registry.h"

#include <cstdio>
#include <vector>

#include "engine/runtime/engine_state.h"
#include "engine/runtime/log.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_pointer.h"

namespace engine {
namespace {

struct Entry {
    std::string name;
    Behaviour* button;
};

struct ButtonState {
    std::vector<Entry> entries;
};

std::vector<Entry>& Entries() {
    return EngineState::Slot<ButtonState>().entries;
}

// Rounds to whole pixels for messages: (12.4, 7.6) reads "(12, 8)". snprintf cuts the text at the
// buffer's size if coordinates are huge.
std::string Point(glm::vec2 p) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.0f, %.0f)", p.x, p.y);
    return buffer;
}

}  // namespace

void UiButtonRegistry::Register(std::string_view componentName, Behaviour* button) {
    if (button == nullptr) {
        return;
    }
    if (dynamic_cast<IPointerHandler*>(button) == nullptr) {
        Log::Error("UiButtonRegistry: " + button->typeName() + " on \"" +
                   button->sceneObject().name() +
                   "\" hears no pointer and cannot be registered as a button");
        return;
    }
    // Dropping the old entry keeps one per button. A button registered again moves to the end,
    // behind others sharing its name.
    Unregister(button);
    Entries().push_back({std::string(componentName), button});
}

void UiButtonRegistry::Unregister(const Behaviour* button) {
    // Compares addresses without dereferencing, so an unregistered or null button simply matches
    // nothing.
    std::erase_if(Entries(), [button](const Entry& e) { return e.button == button; });
}

UiButtonRegistry::Outcome UiButtonRegistry::Locate(Scene& scene, std::string_view componentName,
                                                   glm::vec2& centre) {
    Outcome best;
    best.why = "no button is named \"" + std::string(componentName) + "\"";
    for (const Entry& e : Entries()) {
        // Templates of prefabs live in a scene of their own and are never pressed.
        if (e.name != componentName || &e.button->sceneObject().scene() != &scene) {
            continue;
        }
        const SceneObject& object = e.button->sceneObject();
        const RectTransform* rect = object.GetBehaviour<RectTransform>();
        if (!e.button->isActiveAndEnabled() || object.isDestroyPending() || rect == nullptr ||
            rect->rootCanvas() == nullptr) {
            // Hidden replaces only Unknown, so a Covered result from an earlier button survives
            // and the first hidden button is the one described.
            if (best.result == Result::Unknown) {
                best.result = Result::Hidden;
                best.why = "button \"" + std::string(componentName) + "\" on \"" + object.name() +
                           "\" is " +
                           (rect == nullptr || rect->rootCanvas() == nullptr ? "not on a canvas"
                                                                             : "hidden");
            }
            continue;
        }
        const Rect r = rect->screenRect();
        const glm::vec2 c{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        const UiPointer::Hit hit = UiPointer::Raycast(scene, c);
        // The raycast climbs from the topmost element to its nearest handler, so a label below the
        // button still counts as the button. Another handler found first does not.
        if (hit.handler == e.button) {
            centre = c;
            return Outcome{Result::Pressed, {}};
        }
        // Overwrites any earlier reason, so with several covered buttons the last one is reported.
        best.result = Result::Covered;
        best.why = "button \"" + std::string(componentName) + "\" on \"" + object.name() + "\" " +
                   (hit.object != nullptr ? "is covered at its centre " + Point(c) + " by \"" +
                                                hit.object->name() + "\""
                                          : "has no area to press at " + Point(c));
    }
    return best;
}

UiButtonRegistry::Outcome UiButtonRegistry::Press(Scene& scene, std::string_view componentName) {
    // Looked up before pressing: a press may register or unregister buttons.
    glm::vec2 centre{0.0f};
    const Outcome found = Locate(scene, componentName, centre);
    if (found.result != Result::Pressed) {
        return found;
    }
    // Down records the handler that Up compares against, so the order matters. Up raycasts afresh:
    // if the press handler hid the button, the release does not reach it.
    UiPointer::Down(scene, centre);
    UiPointer::Up(scene, centre);
    return Outcome{Result::Pressed, {}};
}

bool UiButtonRegistry::IsRegistered(std::string_view componentName) {
    for (const Entry& e : Entries()) {
        if (e.name == componentName) {
            return true;
        }
    }
    return false;
}

void UiButtonRegistry::Clear() {
    Entries().clear();
}

}  // namespace engine
