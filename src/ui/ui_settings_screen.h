#pragma once

#include <string_view>

#include "ecs/group.h"
#include "src/ui/ui_screen.h"

namespace engine {
class Text;
}

namespace UI {

// The settings: sound on or off and music on or off, opened from the main menu by a
// `ButtonOpenSettings` request. Its two switches are buttons (`ButtonSwitchSound`,
// `ButtonSwitchMusic`) whose labels say how each stands ("Sound: On"); the labels follow the
// stored switches while the screen shows.
class UISettingsScreen final : public Core::UI::UIScreen, private ecs::IGroupListener {
public:
    engine::Text* soundLabel = nullptr;
    engine::Text* musicLabel = nullptr;

    ~UISettingsScreen() override;
    void Init(ecs::Entity* iEntity) override;
    void Open() override;
    std::string_view className() const override { return "UISettingsScreen"; }

protected:
    void Update() override;
    void UnregisterListeners() override;

private:
    void OnEntityAdded(ecs::Group&, ecs::Entity&, int, ecs::IComponent*) override { Open(); }
    void OnEntityRemoved(ecs::Group&, ecs::Entity&, int, ecs::IComponent*) override {}
    void ShowSwitches();

    ecs::Group* requests_ = nullptr;
};

}  // namespace UI
