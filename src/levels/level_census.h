#pragma once

#include <cstdint>

#include "src/levels/level_graph.h"

namespace Core::GameLevels {

// Every position a level can reach from its start by the puzzle's moves (the solver's rules:
// a shape moves along a choosable rail to a free joint that is no other template's finish), and
// how many of them are dead: no sequence of moves from there brings every shape home, so only
// undo or a restart gets the player out. Shapes of one template are interchangeable.
struct LevelCensus {
    bool complete = false;  // every reachable position was counted (false: past the limit)
    std::int64_t positions = 0;
    std::int64_t dead = 0;
};

// Walks at most `positionLimit` positions; past that the census is incomplete and its counts
// are those of the part walked.
LevelCensus TakeCensus(const LevelGraph& graph, std::int64_t positionLimit = 100'000);

}  // namespace Core::GameLevels
