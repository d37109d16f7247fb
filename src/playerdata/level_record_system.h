#pragma once

#include <memory>
#include <vector>

#include "ecs/reactive_system.h"
#include "ecs/systems.h"
#include "generated/state_entity.h"

class GameContext;
class StateContext;

namespace Core::PlayerData {

// The best of every level (LevelRecords).
//
// Initialise: the stored records are checked once (an unreadable entry is kept aside).
// Trigger: Victory added (State context). The won level's stars, from the moves made and the
// fewest the level allows (its `LevelPlay`), go into its record under the level's name.
class LevelRecordSystem : public ecs::ReactiveSystem<StateEntity>, public ecs::IInitializeSystem {
public:
    LevelRecordSystem(GameContext& gameContext, StateContext& stateContext);

    void Initialize() override;

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(StateEntity&) override { return true; }
    void Execute(std::vector<StateEntity*>& entities) override;

private:
    GameContext& _gameContext;
    ecs::Group& _levels;
};

}  // namespace Core::PlayerData
