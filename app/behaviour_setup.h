#pragma once

#include "engine/scene/behaviour_registry.h"

namespace app {

// Registers every behaviour type the game's scene files may name: the engine's, the game core's
// and the developer console's.
void RegisterAllBehaviours(engine::BehaviourRegistry& registry);

}  // namespace app
