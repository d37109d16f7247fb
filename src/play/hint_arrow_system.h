#pragma once

#include "ecs/group.h"
#include "ecs/systems.h"

class Contexts;
namespace engine {
class MeshRenderer;
class SceneObject;
}  // namespace engine

namespace Core::Play {

// Shows the hint on the board: a pulsing arrow from the shape marked with HintTarget toward
// the joint to send it to, floating over the rails. The arrow's objects are made on the first
// hint and kept for the run, hidden while no shape is marked.
class HintArrowSystem final : public ecs::IExecuteSystem {
public:
    static constexpr float PulseHertz = 1.6f;

    explicit HintArrowSystem(Contexts& contexts);
    void Execute() override;

    // The arrow's root object, once made (for tests).
    const engine::SceneObject* arrow() const { return root_; }

private:
    void Make();

    ecs::Group& hinted_;
    engine::SceneObject* root_ = nullptr;
    engine::SceneObject* shaft_ = nullptr;
    engine::SceneObject* head_ = nullptr;
};

}  // namespace Core::Play
