#include "src/input/input_group_systems.h"

#include <memory>

#include "generated/contexts.h"
#include "src/input/touch_detect_systems.h"

namespace Core::Input {

InputGroupSystems::InputGroupSystems(Contexts& contexts) : Feature("InputGroupSystems") {
    Add(std::make_unique<TouchDetectSystems>(contexts.input));
    // Second: the UI buttons' requests (built from the Input, Level and State contexts).
}

}  // namespace Core::Input
