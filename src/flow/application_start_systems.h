#pragma once

#include "generated/feature.h"

class GameContext;
class StateContext;
class UiContext;

namespace Core::ApplicationStart {

// Start-up: the run-wide entities when the pipeline is built, the UI links on the first frame.
class ApplicationStartSystems : public Feature {
public:
    ApplicationStartSystems(GameContext& gameContext, StateContext& stateContext,
                            UiContext& uiContext);
};

}  // namespace Core::ApplicationStart
