#pragma once

#include "ecs/systems.h"

class InputContext;
class InputEntity;

namespace Core::Input {

// Keeps the state of a single-finger touch on the touch data entity: the phase of the last
// touch event taken (0 began, 1 moved or resting, 3 ended) and the screen positions where the
// touch went down, last moved and went up. Frames with no touch or with two or more fingers
// change nothing; a cancelled touch changes nothing either.
class TouchSystem final : public ecs::IExecuteSystem {
public:
    // Creates the touch data entity with the three positions at (0, 0) and no phase.
    explicit TouchSystem(InputContext& inputContext);

    void Execute() override;

private:
    void Began();
    void Moved();
    void Ended();

    InputEntity* _inputDataEntity;
    float x_ = 0.0f;
    float y_ = 0.0f;
};

}  // namespace Core::Input
