#pragma once

#include <cstdint>
#include <optional>
#include <string>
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
//
// A level the search cannot hold, or whose search outgrows `stateLimit`, gets the verdict
// TooLarge with the reason in words; it is never called unsolvable, since the search did not
// reach that verdict.
class LevelSolver {
public:
    enum class Verdict {
        Solved,      // `moves` is a fewest-move answer
        Unsolvable,  // the whole search ran: no sequence of moves completes every shape
        TooLarge,    // the search could not run to its end; `tooLarge` says why
    };
    struct Result {
        Verdict verdict = Verdict::Unsolvable;
        bool solvable = false;         // verdict == Solved
        std::vector<LevelMove> moves;  // fewest moves from the start; empty when solved already
        std::int64_t statesVisited = 0;
        // For TooLarge: "too large for the solver: 30 shapes, at most 24" and the like.
        std::string tooLarge;
    };

    // A state packs each shape's joint into a few bits of a 128-bit key: the joint numbers take
    // 16 bits at most, and the fewer joints a level has, the more shapes fit.
    static constexpr int kMaxJoints = 65535;
    // The most shapes the search holds for a level of `joints` joints (24 for up to 32 joints,
    // 16 for up to 256, 8 at kMaxJoints).
    static int MaxShapes(int joints);

    // `stateLimit` bounds the search: a level beyond it is reported TooLarge (`limitReached`).
    explicit LevelSolver(const LevelGraph& graph, std::int64_t stateLimit = 5'000'000);

    // From the level's own start.
    Result Solve();
    // From the joints the shapes stand on now (one per shape, in the graph's shape order).
    Result SolveFrom(const std::vector<int>& shapeJoints);

    bool limitReached() const { return limitReached_; }

private:
    using State = std::vector<std::uint16_t>;
    State Canonical(const std::vector<int>& shapeJoints) const;
    bool Solved(const State& state) const;
    template <std::size_t Words>
    Result Search(const std::vector<int>& shapeJoints, const std::vector<int>& slotTemplate);

    const LevelGraph& graph_;
    std::int64_t stateLimit_;
    bool limitReached_ = false;
    std::vector<std::vector<int>> choosable_;  // by joint
};

}  // namespace Core::GameLevels
