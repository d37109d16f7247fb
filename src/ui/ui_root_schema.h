#pragma once

#include <vector>

#include "engine/scene/behaviour.h"

namespace Core::UI {

class UIScreen;
class UIElement;

// The scene's UI root: the screens and the UI elements that the start-up links to Ui entities on
// the first frame, in array order.
class UIRootSchema : public engine::Behaviour {
public:
    std::vector<UIScreen*> uiScreens;
    std::vector<UIElement*> uiElements;

    const std::vector<UIScreen*>& UIScreens() const { return uiScreens; }
    const std::vector<UIElement*>& UIElements() const { return uiElements; }
};

}  // namespace Core::UI
