#pragma once

#include <string>
#include <string_view>

namespace engine {

// A button that can be pressed by name (a UI button registers under its componentName), so
// scripts and tools press it the way a player's click would.
class IPressableButton {
public:
    // Whether a press would do anything now (shown and interactable).
    virtual bool canBePressed() const = 0;
    virtual void Press() = 0;

protected:
    ~IPressableButton() = default;
};

struct UiButtonRegistry {
    // One button may register under one name; several buttons may share a name.
    static void Register(std::string_view componentName, IPressableButton* button);
    static void Unregister(IPressableButton* button);
    // Presses the first registered button of that name that can be pressed; false when there is
    // none.
    static bool Press(std::string_view componentName);
    static bool IsRegistered(std::string_view componentName);
    static void Clear();
};

}  // namespace engine
