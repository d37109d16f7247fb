#pragma once

#include <functional>
#include <memory>

#include "ecs/systems.h"
#include "engine/scene/behaviour.h"

namespace input_test {

// Runs a pipeline from the frame loop as the game's core behaviour runs the game's: built and
// initialised on the first frame, executed and cleaned up every frame.
class PipelineDriver final : public engine::Behaviour {
public:
    std::function<void(ecs::Systems&)> build;
    std::function<void()> afterInitialize;
    std::unique_ptr<ecs::Systems> systems;

protected:
    void Start() override {
        systems = std::make_unique<ecs::Systems>();
        if (build) {
            build(*systems);
        }
        systems->Initialize();
        if (afterInitialize) {
            afterInitialize();
        }
    }
    void Update() override {
        systems->Execute();
        systems->Cleanup();
    }
};

}  // namespace input_test
