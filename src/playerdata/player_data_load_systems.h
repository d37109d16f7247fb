#pragma once

#include <memory>
#include <vector>

#include "ecs/reactive_system.h"
#include "generated/game_entity.h"

class GameContext;
class StateContext;

namespace Core::PlayerData {

// Trigger: LoadingDataFailed added. Filter: the entity is the current player data.
// Writes the defaults to storage and reports the load as done, so the start goes on.
class PlayerDataLoadFailedSystem : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit PlayerDataLoadFailedSystem(GameContext& context);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;
};

// Trigger: LoadingDatasuccessful added. Filter: the entity is the current player data.
// The record is ready: on to the main menu.
class PlayerDataLoadCompleteSystem : public ecs::ReactiveSystem<GameEntity> {
public:
    PlayerDataLoadCompleteSystem(GameContext& gameContext, StateContext& stateContext);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    StateContext& _stateContext;
};

}  // namespace Core::PlayerData
