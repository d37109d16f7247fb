#pragma once

#include "ecs/systems.h"

class Contexts;

namespace Core::Play {

// What the player has around the puzzle's rules while a level is played: the answer to a
// blocked move, the move count and its undo, hints, the guide and the showcase's look. Runs right
// after the gameplay group, so it sees the frame's moves and arrivals, and before the generated
// event groups, so the game screen shows them in the same frame.
class PlaySystems final : public ecs::Systems {
public:
    explicit PlaySystems(Contexts& contexts);
};

}  // namespace Core::Play
