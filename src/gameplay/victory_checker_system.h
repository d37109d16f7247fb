#pragma once

#include <vector>

#include "ecs/group.h"
#include "ecs/systems.h"

class Contexts;
class GameEntity;
namespace engine {
class SceneObject;
}

// While a victory is pending: latches the release block, lets the level's victory particle
// objects out one by one, and at the scheduled time resets the showcase and asks for the
// victory state.
class VictoryCheckerSystem final : public ecs::IExecuteSystem {
public:
    explicit VictoryCheckerSystem(Contexts& contexts);
    ~VictoryCheckerSystem() override;
    void Execute() override;

    bool Boom = false;
    const float _timeDelay = 0.2f;
    float _currDelay = 0.0f;

    int remainingParticleObjects() const { return static_cast<int>(_allPartSystem.size()); }

private:
    void Forget();

    Contexts* _context;
    ecs::Group* _levelGroup;
    ecs::Group* shapeSprites;
    std::vector<engine::SceneObject*> _allPartSystem;
    // The level the particle objects came from, held so that its end is noticed.
    GameEntity* source_ = nullptr;
};
