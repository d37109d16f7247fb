/*
 * Copies the engine's single touch onto the touch data entity, which the constructor creates and
 * the system then keeps a pointer to. Each Execute reads the pointer position into x_ and y_ and
 * hands over to the handler for the touch's phase, which writes the phase and one position.
 */
#include "src/input/touch_system.h"

#include <glm/vec2.hpp>

#include "engine/input/input.h"
#include "generated/input_context.h"

namespace Core::Input {

TouchSystem::TouchSystem(InputContext& inputContext) {
    // Setting the flag creates the entity, so it must come before the lookup below.
    inputContext.isTouchData(true);
    _inputDataEntity = inputContext.touchDataEntity();
    _inputDataEntity->ReplaceTouchDownPosition(glm::vec2(0.0f, 0.0f));
    _inputDataEntity->ReplaceTouchMovePosition(glm::vec2(0.0f, 0.0f));
    _inputDataEntity->ReplaceTouchUpPosition(glm::vec2(0.0f, 0.0f));
}

void TouchSystem::Execute() {
    // Exactly one touch also makes index 0 valid for GetTouch.
    if (engine::Input::touchCount() != 1 || !_inputDataEntity->isEnabled()) {
        return;
    }
    // Positions are the pointer's. It follows the first finger down, so when that finger was
    // lifted before a second one, the second one's end is recorded where the pointer stayed.
    const engine::Touch touch = engine::Input::GetTouch(0);
    const glm::vec2 pointer = engine::Input::mousePosition();
    x_ = pointer.x;
    y_ = pointer.y;
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            Began();
            break;
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Stationary:
            Moved();
            break;
        case engine::TouchPhase::Ended:
            Ended();
            break;
        case engine::TouchPhase::Canceled:
            break;
    }
}

void TouchSystem::Began() {
    _inputDataEntity->ReplaceTouchPhase(0);
    _inputDataEntity->ReplaceTouchDownPosition(glm::vec2(x_, y_));
}

void TouchSystem::Moved() {
    _inputDataEntity->ReplaceTouchPhase(1);
    _inputDataEntity->ReplaceTouchMovePosition(glm::vec2(x_, y_));
}

void TouchSystem::Ended() {
    // The down position stays untouched, so after the end both ends of the touch can be compared.
    _inputDataEntity->ReplaceTouchPhase(3);
    _inputDataEntity->ReplaceTouchUpPosition(glm::vec2(x_, y_));
}

}  // namespace Core::Input
