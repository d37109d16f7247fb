#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "src/levels/level_graph.h"

namespace Core::GameLevels {

// One move of the puzzle: send shape `shape` toward joint `target`.
struct LevelMove {
    int shape = 0;
    int target = 0;
    bool operator==(const LevelMove&) const = default;
};

// The fewest-move solution of a level by breadth-first search over which joint each shape
// stands on. A move sends a standing shape along one of its choosable rails; it changes the
// state only when the target is free and is no other template's finish (otherwise the shape
// bounces home). The level is solved when every shape stands on a finish of its template.
// Shapes of one template are interchangeable, so states are compared with their joints sorted
// per template.
class LevelSolver {
public:
    struct Result {
        bool solvable = false;
        std::vector<LevelMove> moves;  // fewest moves from the start; empty when solved already
        std::int64_t statesVisited = 0;
    };

    // `stateLimit` bounds the search (a level beyond it is reported unsolvable with
    // `limitReached`).
    explicit LevelSolver(const LevelGraph& graph, std::int64_t stateLimit = 5'000'000);

    // From the level's own start.
    Result Solve();
    // From the joints the shapes stand on now (one per shape, in the graph's shape order).
    Result SolveFrom(const std::vector<int>& shapeJoints);

    bool limitReached() const { return limitReached_; }

private:
    using State = std::vector<std::uint8_t>;
    State Canonical(const std::vector<int>& shapeJoints) const;
    bool Solved(const State& state) const;

    const LevelGraph& graph_;
    std::int64_t stateLimit_;
    bool limitReached_ = false;
    std::vector<std::vector<int>> choosable_;  // by joint
};

}  // namespace Core::GameLevels
