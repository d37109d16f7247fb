#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/ui/ui_pointer.h"

class InputEntity;

namespace ecs {
struct IComponent;
}

namespace Core::UI {

// A button that turns a press into a one-frame request: a new Input entity carrying the
// component `componentName` names. It hears the pointer on its object's rectangle and registers
// under its componentName, so the script line `button NAME` taps it too.
class UIButton : public engine::Behaviour, public engine::IPointerHandler {
public:
    enum class ActionType : std::uint8_t { PointerUp = 0, PointerDown = 1 };

    std::string componentName;
    ActionType reactOn = ActionType::PointerUp;
    InputEntity* _inputEntity = nullptr;  // the latest request; may be destroyed since

    ~UIButton() override;

    // 0 when componentName is empty or names no Input component, else its index in the Input
    // components lookup plus one. Setting 1 or more names that component, less clears the name.
    int Index() const;
    void Index(int value);

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;

    void Press();

protected:
    void Awake() override;
    void OnDestroy() override;
    // The request's component, at index `index` of the Input lookup: a fresh record with its
    // defaults. A button whose request carries a value fills it in here.
    virtual std::unique_ptr<ecs::IComponent> CreateRequest(int index);

private:
    bool registered_ = false;
};

}  // namespace Core::UI
