#pragma once

#include "ecs/systems.h"

class UiContext;

namespace Core::ApplicationStart {

// Finds the scene's UI root when built; on the first frame links each of its screens, then each
// of its UI elements, to a new Ui entity, in array order.
class InitializeUiElementSystem : public ecs::IInitializeSystem {
public:
    explicit InitializeUiElementSystem(UiContext& uiContext);
    void Initialize() override;

private:
    UiContext& _uiContext;
};

}  // namespace Core::ApplicationStart
