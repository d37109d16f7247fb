#pragma once

#include "generated/component_enums.h"
#include "generated/game_listeners.h"
#include "src/core/extension/beh_adv.h"

namespace engine {
class BehaviourRegistry;
class RectTransform;
}  // namespace engine

namespace Core::Input {

// The on-screen thumb-stick: a background with a handle inside it, on the joystick's own UI
// rectangle. It shows the joystick entity's state: where the two parts are drawn and whether
// they are shown.
class Joystick : public Extension::BehAdvGame,
                 public IJoystickHandleAnchoredPositionListener,
                 public IJoystickBackgroundAnchoredPositionListener,
                 public IJoystickHandleSetActiveListener,
                 public IJoystickBackgroundSetActiveListener {
public:
    // Authoring fields. Values outside their limits (as a hand-written scene may hold) are read
    // through the properties as the nearest allowed value.
    float handleRange = 1.0f;    // greater than 0: handle travel as a fraction of the radius
    float deadZone = 0.0f;       // 0 to 1
    float moveThreshold = 1.0f;  // at least 0; dynamic kind only
    Core::Input::AxisOptions axisOptions = Core::Input::AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;
    engine::RectTransform* background = nullptr;
    engine::RectTransform* handle = nullptr;
    bool isDynamic = false;

    float HandleRange() const;
    float DeadZone() const;
    float MoveThreshold() const;
    void MoveThreshold(float value);  // stores the absolute value
    Core::Input::AxisOptions AxisOptions() const { return axisOptions; }
    bool SnapX() const { return snapX; }
    bool SnapY() const { return snapY; }
    engine::RectTransform* Background() const { return background; }
    engine::RectTransform* Handle() const { return handle; }
    bool IsDynamic() const { return isDynamic; }

    // The base link, then both parts centred on their pivots.
    void Init(ecs::Entity* entity) override;

    void OnJoystickHandleAnchoredPosition(::GameEntity& entity, const glm::vec2& value) override;
    void OnJoystickBackgroundAnchoredPosition(::GameEntity& entity,
                                              const glm::vec2& value) override;
    void OnJoystickHandleSetActive(::GameEntity& entity, bool value) override;
    void OnJoystickBackgroundSetActive(::GameEntity& entity, bool value) override;

    static void Register(engine::BehaviourRegistry& registry);

protected:
    // A joystick that goes before its entity takes its listeners and its parts off the entity,
    // which then takes no more touches.
    void OnDestroy() override;
};

}  // namespace Core::Input
