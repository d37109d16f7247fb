#pragma once

#include "generated/feature.h"

class GameContext;
class StateContext;

namespace Core::ApplicationStart {

// A group with no members: building it creates the application-state entity, then the
// current-game entity. Everything that requests a transition runs after this.
class InitializeGameSystem : public Feature {
public:
    InitializeGameSystem(GameContext& gameContext, StateContext& stateContext);
};

}  // namespace Core::ApplicationStart
