#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/camera.h"

namespace Core::Common {

// Marks the UI camera's object; its camera converts screen points for the on-screen joystick.
class UICamera : public engine::Behaviour {
public:
    engine::Camera* GetCamera() const { return GetBehaviour<engine::Camera>(); }
};

}  // namespace Core::Common
