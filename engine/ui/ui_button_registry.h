#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {

class Behaviour;
class Scene;

// The buttons that scripts and tools press by name (a UI button registers under its
// componentName). A press by name is a pointer press and release at the button's centre through
// the UI pointer route, as a player's tap would be: a hidden button, or one covered by another
// element at its centre, is not pressed, and nothing else is pressed in its place.
struct UiButtonRegistry {
    enum class Result { Pressed, Unknown, Hidden, Covered };
    struct Outcome {
        Result result = Result::Unknown;
        std::string why;  // for anything but Pressed: what stood in the way, in words
    };

    // `button` must also be an IPointerHandler, or it is refused with an error. One button
    // registers under one name (registering again renames it); several buttons may share a name.
    static void Register(std::string_view componentName, Behaviour* button);
    static void Unregister(const Behaviour* button);
    // Presses the first button of that name in `scene` that the pointer can reach at its centre.
    static Outcome Press(Scene& scene, std::string_view componentName);
    // Where Press would press (screen pixels, origin bottom-left), without pressing: the centre
    // of the first button of that name the pointer can reach there.
    static Outcome Locate(Scene& scene, std::string_view componentName, glm::vec2& centre);
    static bool IsRegistered(std::string_view componentName);
    static void Clear();
};

}  // namespace engine
