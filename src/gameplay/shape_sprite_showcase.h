#pragma once

#include <memory>
#include <vector>

#include "ecs/reactive_system.h"
#include "generated/contexts.h"

// Shows the showcase sprite of each shape a level brings: the first sprite named like the
// shape's visual.
class ShapeSpriteShowcase final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit ShapeSpriteShowcase(Contexts& contexts);
    using ecs::ReactiveSystem<GameEntity>::Execute;

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    ecs::Group* shapeSprites;
    std::vector<GameEntity*> sprites_;
};
