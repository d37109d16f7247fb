#pragma once

#include <vector>

#include "ecs/group.h"
#include "ecs/systems.h"

class Contexts;
class GameEntity;
namespace Core::Audio {
class AudioConfig;
}

// Moves every travelling shape one step toward its target joint; on arrival the shape settles
// (and completes on its own finish) or, at an occupied joint or another shape's finish, heads
// back to the joint it came from.
class ShapeMovementSystem final : public ecs::IExecuteSystem {
public:
    explicit ShapeMovementSystem(Contexts& contexts);
    void Execute() override;

private:
    void Move(GameEntity& shape, float deltaTime);
    void Arrive(GameEntity& shape, GameEntity& target);
    void ColourSprites(GameEntity& shape);

    Contexts* _context;
    ecs::Group* shapeEntities;
    ecs::Group* shapeSprites;
    Core::Audio::AudioConfig* _audioConfig;
    std::vector<GameEntity*> travelling_;  // reused: the snapshot of one step
};
