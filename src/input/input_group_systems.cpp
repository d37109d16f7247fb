#include "src/input/input_group_systems.h"

#include <memory>

#include "generated/contexts.h"
#include "src/input/touch_detect_systems.h"
#include "src/ui/ui_buttons_input_systems.h"

namespace Core::Input {

InputGroupSystems::InputGroupSystems(Contexts& contexts) : Feature("InputGroupSystems") {
    Add(std::make_unique<TouchDetectSystems>(contexts.input));
    // Second: the UI buttons' requests (built from the Input, Level and State contexts).
    Add(std::make_unique<UIButtonsInputSystems>(contexts.input, contexts.level, contexts.state));
}

}  // namespace Core::Input
