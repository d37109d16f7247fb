#pragma once

#include "ecs/systems.h"

class Contexts;
class GameConfig;

// The gameplay group: the first level request once player data is ready, the showcase, press,
// release, movement, and the level's outcome, in that order.
class GameSystems final : public ecs::Systems {
public:
    GameSystems(Contexts& contexts, GameConfig* gameConfig);
};
