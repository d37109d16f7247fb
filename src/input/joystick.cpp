/*
 * Draws the joystick entity's state with two UI rectangles and detaches itself from the entity
 * when its object goes. The property readers turn unusable authoring values into usable ones, Init
 * sets the centring that the positions rely on, and the listener callbacks copy entity values onto
 * the rectangles. Either rectangle may be null, in which case its updates are skipped.
 */
#include "src/input/joystick.h"

#include <cfloat>
#include <cmath>

#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "generated/game_entity.h"

namespace Core::Input {

float Joystick::HandleRange() const {
    // Zero, negative, infinite and NaN values all become FLT_MIN, the smallest normal positive
    // float, so the result stays above zero while the handle practically stands still.
    return std::isfinite(handleRange) && handleRange > 0.0f ? handleRange : FLT_MIN;
}

float Joystick::DeadZone() const {
    // NaN passes through ordinary comparisons, so it is tested for explicitly. -0.2 gives 0, 0.3
    // stays and 1.7 gives 1, but infinity gives 0 rather than 1.
    if (!std::isfinite(deadZone) || deadZone < 0.0f) {
        return 0.0f;
    }
    return deadZone > 1.0f ? 1.0f : deadZone;
}

float Joystick::MoveThreshold() const {
    // -2 reads as 2; a value that is not finite falls back to the field's default of 1.
    return std::isfinite(moveThreshold) ? std::abs(moveThreshold) : 1.0f;
}

void Joystick::MoveThreshold(float value) {
    moveThreshold = std::abs(value);
}

void Joystick::Init(ecs::Entity* entity) {
    BehAdvGame::Init(entity);
    if (background != nullptr) {
        background->pivot = glm::vec2(0.5f, 0.5f);
    }
    if (handle != nullptr) {
        // With anchors and pivot in the middle, an anchored position of (0, 0) puts the handle's
        // centre on its parent's centre. The touch systems count on this when they write zero to
        // recentre it.
        handle->anchorMin = glm::vec2(0.5f, 0.5f);
        handle->anchorMax = glm::vec2(0.5f, 0.5f);
        handle->pivot = glm::vec2(0.5f, 0.5f);
    }
}

void Joystick::OnJoystickHandleAnchoredPosition(::GameEntity&, const glm::vec2& value) {
    if (handle != nullptr) {
        handle->anchoredPosition = value;
    }
}

void Joystick::OnJoystickBackgroundAnchoredPosition(::GameEntity&, const glm::vec2& value) {
    if (background != nullptr) {
        background->anchoredPosition = value;
    }
}

void Joystick::OnJoystickHandleSetActive(::GameEntity&, bool value) {
    if (handle != nullptr) {
        handle->sceneObject().SetActive(value);
    }
}

void Joystick::OnJoystickBackgroundSetActive(::GameEntity&, bool value) {
    if (background != nullptr) {
        background->sceneObject().SetActive(value);
    }
}

void Joystick::OnDestroy() {
    ::GameEntity* entity = GameEntity();
    // The entity outlives its joystick: it must not keep the parts that go with the object.
    if (entity != nullptr && entity->isEnabled() && entity->isStaticJoystick() &&
        entity->hasJoystickBackground() && entity->joystickBackground()->value == background) {
        // The background stands for the whole set: the references are removed only if the entity
        // still holds this joystick's own background, so the parts of another one stay. Afterwards
        // ReadyJoystick finds no background and the touch systems stop.
        entity->RemoveJoystickBackground();
        if (entity->hasJoystickHandle()) {
            entity->RemoveJoystickHandle();
        }
        if (entity->hasJoystickBaseRect()) {
            entity->RemoveJoystickBaseRect();
        }
        if (entity->hasJoystickCanvas()) {
            entity->RemoveJoystickCanvas();
        }
    }
    // Checked apart from the parts, so the listeners are removed even when the entity holds
    // another background. Each cast names the interface under which Initialize registered this
    // object.
    if (entity != nullptr && entity->isEnabled()) {
        if (entity->hasJoystickHandleAnchoredPositionListener()) {
            entity->RemoveJoystickHandleAnchoredPositionListener(
                static_cast<IJoystickHandleAnchoredPositionListener*>(this));
        }
        if (entity->hasJoystickBackgroundAnchoredPositionListener()) {
            entity->RemoveJoystickBackgroundAnchoredPositionListener(
                static_cast<IJoystickBackgroundAnchoredPositionListener*>(this));
        }
        if (entity->hasJoystickHandleSetActiveListener()) {
            entity->RemoveJoystickHandleSetActiveListener(
                static_cast<IJoystickHandleSetActiveListener*>(this));
        }
        if (entity->hasJoystickBackgroundSetActiveListener()) {
            entity->RemoveJoystickBackgroundSetActiveListener(
                static_cast<IJoystickBackgroundSetActiveListener*>(this));
        }
    }
    BehAdvGame::OnDestroy();
}

void Joystick::Register(engine::BehaviourRegistry& registry) {
    // The registered names are plain strings, so renaming a member does not rename its field here.
    registry.Register<Joystick>("Core.Input.Joystick")
        .Field("handleRange", &Joystick::handleRange)
        .Field("deadZone", &Joystick::deadZone)
        .Field("moveThreshold", &Joystick::moveThreshold)
        .Field("axisOptions", &Joystick::axisOptions)
        .Field("snapX", &Joystick::snapX)
        .Field("snapY", &Joystick::snapY)
        .Field("background", &Joystick::background)
        .Field("handle", &Joystick::handle)
        .Field("isDynamic", &Joystick::isDynamic);
}

}  // namespace Core::Input
