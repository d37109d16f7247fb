#pragma once

#include <string_view>

#include "src/core/extension/beh_adv.h"

class StateEntity;

namespace Core::UI {

// A full-screen panel of the UI root. Linked and hidden on the first frame; from then on it opens
// when its transition is announced, and opening one screen closes the one open before, so at
// most one screen shows at a time.
class UIScreen : public Core::Extension::BehAdvUi {
public:
    // The screen shown now, or null. One for all screens; a screen that goes away clears it.
    static UIScreen* currentOpenScreen;

    // Links the screen, hides it and moves it to the centre of its parent (local position 0).
    void Init(ecs::Entity* iEntity) override;
    // Hides the screen open before (if any) and shows this one.
    virtual void Open();

    // The class name the run report gives for the open screen ("UIMainMenuScreen").
    virtual std::string_view className() const = 0;

    // Whether the level is played through this screen while it is open. Any other screen (a
    // menu, a result) keeps the pointer from the level behind it, wherever the press lands.
    virtual bool playedThrough() const { return false; }

protected:
    // A screen destroyed before its listener entities must not be called through them.
    void OnDestroy() override;
    // Takes the screen's listeners off the entities they were registered on.
    virtual void UnregisterListeners() {}

    // A new State entity of the screen's own, to carry its Any listener.
    static StateEntity* CreateListenerEntity();
};

}  // namespace Core::UI
