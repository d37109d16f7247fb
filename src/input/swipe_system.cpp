/*
 * Turns a finished touch into a swipe direction on the touch data entity. A change of touch phase
 * wakes the system, Filter lets only an ended touch with both end positions through, and Execute
 * measures the distance and writes the direction. Execute and the helpers read the entity pointer
 * that Filter refreshed, so they need Filter to have accepted first.
 */
#include "src/input/swipe_system.h"

#include <cmath>

#include "generated/input_context.h"
#include "generated/input_matcher.h"

namespace Core::Input {

SwipeSystem::SwipeSystem(InputContext& inputContext)
    : ecs::ReactiveSystem<InputEntity>(inputContext),
      _inputContext(inputContext),
      _inputDataEntity(inputContext.touchDataEntity()) {}

std::unique_ptr<ecs::Collector> SwipeSystem::GetTrigger(ecs::Context& context) {
    return std::make_unique<ecs::Collector>(context.GetGroup(InputMatcher::TouchPhase()),
                                            ecs::GroupEvent::Added);
}

bool SwipeSystem::Filter(InputEntity& /*entity*/) {
    // The touch data entity is looked up again: the system may be built before it exists.
    _inputDataEntity = _inputContext.touchDataEntity();
    // The null test and the has-checks come before the values are read, as the entity starts
    // without a phase; 3 is what TouchSystem writes when a touch ends.
    return _inputDataEntity != nullptr && _inputDataEntity->hasTouchPhase() &&
           _inputDataEntity->touchPhase()->value == 3 && _inputDataEntity->hasTouchDownPosition() &&
           _inputDataEntity->hasTouchUpPosition();
}

void SwipeSystem::Execute(std::vector<InputEntity*>& /*entities*/) {
    // A move too short leaves the direction of an earlier swipe in place.
    if (!SwipeDistanceCheckMet()) {
        return;
    }
    const glm::vec2 down = _inputDataEntity->touchDownPosition()->value;
    const glm::vec2 up = _inputDataEntity->touchUpPosition()->value;
    SwipeDirection direction;
    if (IsVerticalSwipe()) {
        direction = down.y - up.y > 0.0f ? SwipeDirection::Up : SwipeDirection::Down;
    } else {
        direction = down.x - up.x > 0.0f ? SwipeDirection::Right : SwipeDirection::Left;
    }
    _inputDataEntity->ReplaceTouchSwipeDirection(direction);
}

bool SwipeSystem::SwipeDistanceCheckMet() const {
    // Each axis is tested by itself, so a diagonal of 90 by 90 is no swipe although it is about
    // 127 long; exactly 100 is none either.
    return VerticalMovementDistance() > MinSwipeDist || HorizontalMovementDistance() > MinSwipeDist;
}

bool SwipeSystem::IsVerticalSwipe() const {
    return VerticalMovementDistance() > HorizontalMovementDistance();
}

float SwipeSystem::VerticalMovementDistance() const {
    return std::abs(_inputDataEntity->touchDownPosition()->value.y -
                    _inputDataEntity->touchUpPosition()->value.y);
}

float SwipeSystem::HorizontalMovementDistance() const {
    return std::abs(_inputDataEntity->touchDownPosition()->value.x -
                    _inputDataEntity->touchUpPosition()->value.x);
}

}  // namespace Core::Input
