/*
 * Opening a screen hides the one the shared pointer names, takes its place there, and keeps
 * presses from the scene behind unless the level is played through it.
 */
#include "src/ui/ui_screen.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_pointer.h"
#include "generated/contexts.h"

namespace Core::UI {

UIScreen* UIScreen::currentOpenScreen = nullptr;

void UIScreen::Init(ecs::Entity* iEntity) {
    BehAdvUi::Init(iEntity);
    sceneObject().SetActive(false);
    transform().localPosition({0.0f, 0.0f, 0.0f});
}

void UIScreen::Open() {
    if (currentOpenScreen != nullptr) {
        currentOpenScreen->sceneObject().SetActive(false);
    }
    currentOpenScreen = this;
    sceneObject().SetActive(true);
    engine::UiPointer::KeepPointerFromScene(!playedThrough());
}

void UIScreen::OnDestroy() {
    // A hidden screen that is destroyed must not clear the pointer or free the presses held for
    // the screen now shown.
    if (currentOpenScreen == this) {
        currentOpenScreen = nullptr;
        engine::UiPointer::KeepPointerFromScene(false);
    }
    UnregisterListeners();
    BehAdvUi::OnDestroy();
}

StateEntity* UIScreen::CreateListenerEntity() {
    return Contexts::sharedInstance().state.CreateEntity();
}

}  // namespace Core::UI
