#pragma once

#include "generated/feature.h"

class GameContext;
class StateContext;

namespace Core::PlayerData {

// The player record: created with its defaults, loaded, then kept up to date by play.
class PlayerDataSystems : public Feature {
public:
    PlayerDataSystems(GameContext& gameContext, StateContext& stateContext);
};

}  // namespace Core::PlayerData
