#include "src/input/touch_system.h"

#include <glm/vec2.hpp>

#include "engine/input/input.h"
#include "generated/input_context.h"

namespace Core::Input {

TouchSystem::TouchSystem(InputContext& inputContext) {
    inputContext.isTouchData(true);
    _inputDataEntity = inputContext.touchDataEntity();
    _inputDataEntity->ReplaceTouchDownPosition(glm::vec2(0.0f, 0.0f));
    _inputDataEntity->ReplaceTouchMovePosition(glm::vec2(0.0f, 0.0f));
    _inputDataEntity->ReplaceTouchUpPosition(glm::vec2(0.0f, 0.0f));
}

void TouchSystem::Execute() {
    if (engine::Input::touchCount() != 1 || !_inputDataEntity->isEnabled()) {
        return;
    }
    // The one finger's own position: with one finger down it is where the pointer is too.
    const engine::Touch touch = engine::Input::GetTouch(0);
    x_ = touch.position.x;
    y_ = touch.position.y;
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
    _inputDataEntity->ReplaceTouchPhase(3);
    _inputDataEntity->ReplaceTouchUpPosition(glm::vec2(x_, y_));
}

}  // namespace Core::Input
