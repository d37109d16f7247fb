#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Behaviour;
class Scene;
class SceneObject;

struct PointerEventData {
    glm::vec2 position{0.0f, 0.0f};  // screen pixels, origin bottom-left
};

// A behaviour that hears the pointer on its object's rectangle. The router gives a press and a
// release to the topmost hit element's nearest handler (on it or above it); an element that
// covers a handler without being one keeps the event from it.
class IPointerHandler {
public:
    virtual void OnPointerDown(const PointerEventData& data) = 0;
    virtual void OnPointerUp(const PointerEventData& data) = 0;

protected:
    ~IPointerHandler() = default;
};

// Routes the primary pointer to UI handlers; the player loop calls Route once per frame before
// Update, so a press made between frames is heard before any game code of the frame runs.
//
// A gesture (press to release) belongs to where its press landed. A press on an active element
// of a canvas (any raycast target, not only a handler) is the UI's: the scene does not hear that
// press or its release. A release reaches a handler only when the press of the gesture reached
// that same handler, so a drag that begins on the level and ends on a button presses nothing.
struct UiPointer {
    struct Hit {
        SceneObject* object = nullptr;  // the topmost element under the point, or null
        Behaviour* handler = nullptr;   // the enabled handler that hears it, or null
    };

    // What a press at `screenPoint` would reach. An element is hit when it is active, its
    // rectangle holds the point, and it has an enabled graphic with raycastTarget or an enabled
    // handler; of those the last drawn is the topmost.
    static Hit Raycast(Scene& scene, glm::vec2 screenPoint);

    // This frame's press and release of pointer button 0 (a press before a release when both
    // happened).
    static void Route(Scene& scene);
    // A press or release at a point, through the same raycast. A handler that throws is logged
    // as an exception; the caller goes on. Returns the handler reached, or null.
    static Behaviour* Down(Scene& scene, glm::vec2 screenPoint);
    static Behaviour* Up(Scene& scene, glm::vec2 screenPoint);

    // Whether the scene may take this frame's pointer press or release as its own: false when
    // the gesture's press landed on the UI, or while the UI keeps the pointer from the scene.
    static bool SceneHearsPointer();
    // The UI keeps the pointer from the scene while a screen that is not played through (a menu)
    // covers it, whether or not the press lands on one of its elements.
    static void KeepPointerFromScene(bool keep);
};

}  // namespace engine
