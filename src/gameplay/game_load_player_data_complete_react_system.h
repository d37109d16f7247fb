#pragma once

#include <memory>
#include <vector>

#include "ecs/reactive_system.h"
#include "generated/contexts.h"

// Once the player's record has loaded, asks for the level the player's progress points to.
class GameLoadPlayerDataCompleteReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit GameLoadPlayerDataCompleteReactSystem(Contexts& contexts);
    using ecs::ReactiveSystem<GameEntity>::Execute;

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    LevelContext* _levelContext;
};
