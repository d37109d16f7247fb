/*
 * Resolves a button's component name to an Input component and, on a press, creates an entity
 * carrying it. The pointer handlers let through only the event chosen by reactOn; Press then goes
 * through Index and CreateRequest. The name registry follows the object's life: Awake enters the
 * button, a rename through Index registers the new name, and OnDestroy and the destructor take it
 * out.
 */
#include "src/ui/ui_button.h"

#include "engine/runtime/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_button_registry.h"
#include "generated/contexts.h"
#include "generated/input_components_lookup.h"

namespace Core::UI {

// A name read from a scene is registered before Awake, so the pointer must be withdrawn even if
// the button never woke.
UIButton::~UIButton() {
    engine::UiButtonRegistry::Unregister(this);
}

int UIButton::Index() const {
    if (componentName.empty()) {
        return 0;
    }
    const auto& names = InputComponentsLookup::componentNames;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == componentName) {
            // One-based, so 0 is free for "none": lookup position 4 gives 5, and Press subtracts
            // one again.
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

void UIButton::Index(int value) {
    const auto& names = InputComponentsLookup::componentNames;
    // The sign is checked before the cast, since a negative int would become a huge size_t.
    if (value >= 1 && static_cast<std::size_t>(value) <= names.size()) {
        componentName = names[static_cast<std::size_t>(value) - 1];
    } else {
        componentName.clear();
    }
    if (registered_) {
        engine::UiButtonRegistry::Register(componentName, this);
    }
}

void UIButton::OnPointerDown(const engine::PointerEventData&) {
    if (reactOn == ActionType::PointerDown) {
        Press();
    }
}

void UIButton::OnPointerUp(const engine::PointerEventData&) {
    if (reactOn == ActionType::PointerUp) {
        Press();
    }
}

void UIButton::Press() {
    if (componentName.empty()) {
        engine::Log::Error("Отсутсвует компонент для кнопки");
        return;
    }
    const int i = Index() - 1;
    if (i < 0) {
        // Not an empty name: an authoring slip worth its own line, naming what was written.
        engine::Log::Error("UIButton on \"" + sceneObject().name() + "\": componentName \"" +
                           componentName +
                           "\" names no Input component; the press makes no request");
        return;
    }
    // Built before the entity exists, so an override has filled in its value by the time the
    // component is added. Its type must match index i.
    std::unique_ptr<ecs::IComponent> component = CreateRequest(i);
    InputEntity* entity = Contexts::sharedInstance().input.CreateEntity();
    _inputEntity = entity;
    entity->AddComponent(i, std::move(component));
}

std::unique_ptr<ecs::IComponent> UIButton::CreateRequest(int index) {
    // A fresh record, not one from the pool: a value component keeps its defaults.
    return InputComponentsLookup::componentTypes[static_cast<std::size_t>(index)].create();
}

void UIButton::Awake() {
    engine::UiButtonRegistry::Register(componentName, this);
    registered_ = true;
}

void UIButton::OnDestroy() {
    engine::UiButtonRegistry::Unregister(this);
    registered_ = false;
}

}  // namespace Core::UI
