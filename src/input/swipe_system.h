#pragma once

#include "ecs/reactive_system.h"
#include "generated/input_entity.h"

class InputContext;

namespace Core::Input {

// When a touch ends, measures it from where it went down to where it went up: a move of more
// than MinSwipeDist pixels on either axis is a swipe along the longer axis (horizontal when
// both are equal). The direction names the side the press lies on as seen from the release:
// pressed high and lifted lower is Up, pressed right and lifted further left is Right.
class SwipeSystem final : public ecs::ReactiveSystem<InputEntity> {
public:
    static constexpr float MinSwipeDist = 100.0f;

    explicit SwipeSystem(InputContext& inputContext);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(InputEntity& entity) override;
    void Execute(std::vector<InputEntity*>& entities) override;

private:
    bool SwipeDistanceCheckMet() const;
    bool IsVerticalSwipe() const;
    float VerticalMovementDistance() const;
    float HorizontalMovementDistance() const;

    InputContext& _inputContext;
    InputEntity* _inputDataEntity;
};

}  // namespace Core::Input
