#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tools/levelgen/level_design.h"

namespace levelgen {

// What a searched level should be: how many shapes of each template, how large, how hard.
struct SearchGoal {
    std::vector<int> shapesPerTemplate;  // {1, 1}: two shapes of two templates; {2}: twins
    int maxJoints = 12;
    int minMoves = 5;
    int maxMoves = 6;
    float oneWayShare = 0.5f;  // chance that a new rail runs one way only
    int columns = kColumns;    // the part of the grid used, from the first column and row
    int rows = kRows;
};

// Grows a random rail network on the grid and climbs toward the goal's move count by small
// changes (turning a rail, adding or dropping one, moving a shape or a finish), keeping only
// solvable levels. Deterministic for a seed; empty when no level was found in the attempts.
std::optional<Design> SearchLevel(const SearchGoal& goal, std::uint32_t seed, int attempts = 40);

// Fewest moves of a design, or -1 when it cannot be solved.
int FewestMoves(const Design& design);

}  // namespace levelgen
