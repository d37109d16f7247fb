#pragma once

#include "generated/feature.h"

class InputContext;
class LevelContext;
class StateContext;

namespace Core::Input {

// The reactions to UI button requests, in this order: open main menu, start, restart, complete.
class UIButtonsInputSystems : public Feature {
public:
    UIButtonsInputSystems(InputContext& inputContext, LevelContext& levelContext,
                          StateContext& stateContext);
};

}  // namespace Core::Input
