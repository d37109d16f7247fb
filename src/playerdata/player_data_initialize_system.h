#pragma once

#include "ecs/systems.h"

class GameContext;

namespace Core::PlayerData {

// Creates the current-player-data entity when built; its initialise step gives the record its
// defaults and asks the data storage to load the stored values over them.
class PlayerDataInitializeSystem : public ecs::IInitializeSystem {
public:
    explicit PlayerDataInitializeSystem(GameContext& context);

    void Initialize() override;

private:
    GameContext& _gameContext;
};

}  // namespace Core::PlayerData
