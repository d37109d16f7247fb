#pragma once

#include <memory>
#include <vector>

#include "ecs/reactive_system.h"
#include "generated/contexts.h"

// The counterpart of the completion count: takes back the completions of shapes that left
// their finishes. The game has no losing condition of its own.
class LoseConditionSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit LoseConditionSystem(Contexts& contexts);
    using ecs::ReactiveSystem<GameEntity>::Execute;

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    Contexts* _context;
    ecs::Group* selectedShapeEntities;
};
