#pragma once

#include <cstdint>
#include <string>

#include "src/levels/level_graph.h"

namespace Core::GameLevels {

// How hard a level is as a player meets it, beside its fewest moves: how much of it is a trap,
// and how long a player who moves at random takes.
struct LevelDifficulty {
    bool measured = false;     // false: the level was too large to walk through (`tooLarge`)
    std::string tooLarge;
    std::int64_t positions = 0;      // reachable from the start, a won position not left again
    std::int64_t deadPositions = 0;  // of those, the ones from which no move order wins
    // Median, over seeded walks, of the moves a random player makes to win: each move is drawn
    // evenly from those that change the position; on a dead position the player restarts the
    // level (its moves still count). A walk gives up at kWalkLimit moves, which it then counts.
    std::int64_t randomMedianMoves = 0;

    double deadShare() const {
        return positions > 0 ? static_cast<double>(deadPositions) / static_cast<double>(positions)
                             : 0.0;
    }
    double figure() const;  // DifficultyFigure of the two
};

inline constexpr std::int64_t kWalkLimit = 1'000'000;

// One figure for how hard a level is as a player meets it: the tens logarithm of the random
// player's median moves (1 move: 0, 10: 1, 1,000: 3), plus the share of dead positions (0..1),
// for a trap costs a person more than its moves. The level checker holds the list's order to
// it and the generator aims at it.
double DifficultyFigure(std::int64_t randomMedianMoves, double deadShare);

// Walks every position reachable from the level's start (up to `positionLimit` of them) and
// plays `walks` random games seeded with `seed`, the same numbers on every machine.
LevelDifficulty MeasureDifficulty(const LevelGraph& graph, std::uint64_t seed = 1, int walks = 101,
                                  std::int64_t positionLimit = 2'000'000);

}  // namespace Core::GameLevels
