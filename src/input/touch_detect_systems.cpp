/*
 * Adds touch recording before swipe detection, so that the swipe is measured on positions already
 * recorded in the same pass.
 */
#include "src/input/touch_detect_systems.h"

#include <memory>

#include "src/input/swipe_system.h"
#include "src/input/touch_system.h"

namespace Core::Input {

TouchDetectSystems::TouchDetectSystems(InputContext& inputContext) : Feature("TouchDetectSystems") {
    Add(std::make_unique<TouchSystem>(inputContext));
    Add(std::make_unique<SwipeSystem>(inputContext));
}

}  // namespace Core::Input
