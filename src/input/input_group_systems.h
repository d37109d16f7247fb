#pragma once

#include "generated/feature.h"

class Contexts;

namespace Core::Input {

// The input of a frame: touches and swipes first, then the UI buttons' requests.
class InputGroupSystems final : public Feature {
public:
    explicit InputGroupSystems(Contexts& contexts);
};

}  // namespace Core::Input
