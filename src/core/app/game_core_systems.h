#pragma once

#include "ecs/systems.h"

class Contexts;

namespace Core {

// The whole per-frame pipeline, in one fixed order. A request raised by a group is seen in the
// same frame by the groups after it and in the next frame by the groups before it, so the order
// below is part of the game's behaviour.
class GameCoreSystems : public ecs::Systems {
public:
    explicit GameCoreSystems(Contexts& contexts);
};

}  // namespace Core
