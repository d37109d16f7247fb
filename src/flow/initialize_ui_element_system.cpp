/*
 * Connects the scene's UI to entities in two steps. The constructor looks up the root and stores
 * it in the Ui context; Initialize reads it back from there and gives each non-empty screen and
 * element a newly created entity. The context is the only link between the steps, and without a
 * root Initialize ends after one log line.
 */
#include "src/flow/initialize_ui_element_system.h"

#include <string>

#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "generated/ui_context.h"
#include "src/diagnostics/dbg.h"
#include "src/ui/ui_element.h"
#include "src/ui/ui_root_schema.h"
#include "src/ui/ui_screen.h"

namespace Core::ApplicationStart {

InitializeUiElementSystem::InitializeUiElementSystem(UiContext& uiContext) : _uiContext(uiContext) {
    // The search happens at construction, so the root has to be in the scene by then; Initialize
    // does not search again.
    if (auto* root = engine::FindObjectOfType<Core::UI::UIRootSchema>()) {
        _uiContext.SetUIRootSchema(root);
    }
}

void InitializeUiElementSystem::Initialize() {
    if (!_uiContext.hasUIRootSchema()) {
        Dbg::Log("<color=#D00000>UiRootSchema not found on scene</color>");
        return;
    }
    Core::UI::UIRootSchema* root = _uiContext.uIRootSchema()->value;
    // An empty slot in the authored lists is skipped with a line naming it, so the other screens
    // still work.
    const auto empty = [root](const char* list, std::size_t i) {
        engine::Log::Error("UIRootSchema on \"" + root->sceneObject().name() + "\": " + list +
                           " entry " + std::to_string(i) + " is empty; it is skipped");
    };
    for (std::size_t i = 0; i < root->UIScreens().size(); ++i) {
        Core::UI::UIScreen* screen = root->UIScreens()[i];
        if (screen == nullptr) {
            empty("uiScreens", i);
            continue;
        }
        // The entity is created after the null check, so an empty slot leaves no unused entity
        // behind.
        screen->Init(_uiContext.CreateEntity());
    }
    for (std::size_t i = 0; i < root->UIElements().size(); ++i) {
        Core::UI::UIElement* element = root->UIElements()[i];
        if (element == nullptr) {
            empty("uiElements", i);
            continue;
        }
        element->Init(_uiContext.CreateEntity());
    }
}

}  // namespace Core::ApplicationStart
