#pragma once

#include "ecs/systems.h"

class AnalyticContext;
class GameContext;
class StateContext;

namespace Core::Analytics {

// Focus and pause events and the level start, won and lost events, in this order.
class AnalyticSystems final : public ecs::Systems {
public:
    AnalyticSystems(AnalyticContext& analyticContext, GameContext& gameContext,
                    StateContext& stateContext);
};

}  // namespace Core::Analytics
