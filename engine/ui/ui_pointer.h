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
};

}  // namespace engine
