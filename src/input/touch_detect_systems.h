#pragma once

#include "generated/feature.h"

class InputContext;

namespace Core::Input {

// Touch recording, then swipe detection on what it recorded.
class TouchDetectSystems final : public Feature {
public:
    explicit TouchDetectSystems(InputContext& inputContext);
};

}  // namespace Core::Input
