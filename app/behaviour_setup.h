#pragma once

#include "engine/behaviour_registry.h"

namespace app {

// Registers every behaviour type the game's scene files may name: the engine's, the game core's
// and the developer console's (those that are part of this build).
void RegisterAllBehaviours(engine::BehaviourRegistry& registry);

}  // namespace app
