/*
 * Declares a feature whose constructor takes the contexts its listeners need and keeps no members
 * of its own for them.
 */
#pragma once

#include "generated/feature.h"

class GameContext;
class LevelContext;
class StateContext;

namespace Core::ApplicationStates {

class ApplicationStateTransitionSystems : public Feature {
public:
    ApplicationStateTransitionSystems(GameContext& gameContext, LevelContext& levelContext,
                                      StateContext& stateContext);
};

}  // namespace Core::ApplicationStates
