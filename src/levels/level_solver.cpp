/*
 * Finds a shortest move list by breadth-first search, where a position is the list of joints the
 * shapes stand on, packed into one or two 64-bit words. SolveFrom turns away inputs the packing
 * cannot hold, lists the template of each slot and picks the word count for Search. Search unpacks
 * a position, tries each choosable rail for each slot, re-sorts, packs the result and records how
 * it was reached. Pack, Unpack, Canonical, Solved and slotTemplate share one slot order, by
 * template and then by joint, so a change to it in one place must be made in all of them.
 */
#include "src/levels/level_solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <deque>
#include <optional>
#include <unordered_map>

namespace Core::GameLevels {
namespace {

constexpr std::size_t kKeyWords = 2;  // a state is packed into at most two 64-bit words

// How many bits a joint number takes in a packed state, and how many fit in one word.
struct Packing {
    int bits = 1;
    int perWord = 64;

    // The width comes from the highest joint number, joints - 1: 24 joints give 23, which needs 5
    // bits, so 12 numbers fit in a word and 4 bits stay unused. The lower bound of 1 matters for a
    // single joint, where the bit width is 0 and the division would fail.
    explicit Packing(int joints) {
        bits = std::max(
            1, static_cast<int>(std::bit_width(static_cast<unsigned>(std::max(joints, 1) - 1))));
        perWord = 64 / bits;
    }
};

// The words start at zero because Pack only ORs bits in. Unused bits therefore stay zero, and two
// keys are equal exactly when their slots are.
template <std::size_t Words>
struct PackedState {
    std::array<std::uint64_t, Words> word{};
    bool operator==(const PackedState&) const = default;
};

template <std::size_t Words>
struct PackedStateHash {
    std::size_t operator()(const PackedState<Words>& s) const noexcept {
        std::uint64_t h = s.word[0];
        for (std::size_t i = 1; i < Words; ++i) {
            h = (h ^ s.word[i]) * 0x9E3779B97F4A7C15ull;
        }
        return static_cast<std::size_t>(h);
    }
};

// A number never straddles two words. With 5 bits and 12 per word, slot 13 lands in word 1 at
// shift 5. Each joint number must fit in `bits` bits, or it would spill into the next slot.
template <std::size_t Words>
PackedState<Words> Pack(const Packing& packing, const std::vector<std::uint16_t>& state) {
    PackedState<Words> key;
    for (std::size_t i = 0; i < state.size(); ++i) {
        const auto w = i / static_cast<std::size_t>(packing.perWord);
        const auto shift = (i % static_cast<std::size_t>(packing.perWord)) *
                           static_cast<std::size_t>(packing.bits);
        key.word[w] |= static_cast<std::uint64_t>(state[i]) << shift;
    }
    return key;
}

// The key does not store the number of slots, so `state` must already have its full size on entry;
// its contents are overwritten in place.
template <std::size_t Words>
void Unpack(const Packing& packing, const PackedState<Words>& key,
            std::vector<std::uint16_t>& state) {
    const std::uint64_t mask = (std::uint64_t{1} << packing.bits) - 1;
    for (std::size_t i = 0; i < state.size(); ++i) {
        const auto w = i / static_cast<std::size_t>(packing.perWord);
        const auto shift = (i % static_cast<std::size_t>(packing.perWord)) *
                           static_cast<std::size_t>(packing.bits);
        state[i] = static_cast<std::uint16_t>((key.word[w] >> shift) & mask);
    }
}

// Records the move that first reached a position. It keeps joints rather than a slot number,
// because re-sorting after a move can shift the shape to another slot.
template <std::size_t Words>
struct Step {
    PackedState<Words> parent;
    std::uint16_t from;
    std::uint16_t to;
};

}  // namespace

// With 32 joints a number takes 5 bits, which gives 2 * 12 = 24 shapes; a 33rd joint raises it to
// 6 bits and lowers the answer to 2 * 10 = 20.
int LevelSolver::MaxShapes(int joints) {
    return static_cast<int>(kKeyWords) * Packing(joints).perWord;
}

// The neighbour lists are computed once per joint, since Search reads them for every slot of every
// position it expands. The graph is held by reference, so it must outlive the solver and keep its
// rails unchanged.
LevelSolver::LevelSolver(const LevelGraph& graph, std::int64_t stateLimit)
    : graph_(graph), stateLimit_(stateLimit) {
    choosable_.reserve(graph.joints.size());
    for (std::size_t j = 0; j < graph.joints.size(); ++j) {
        choosable_.push_back(ChoosableNeighbours(graph, static_cast<int>(j)));
    }
}

LevelSolver::Result LevelSolver::Solve() {
    std::vector<int> start;
    start.reserve(graph_.shapes.size());
    for (const LevelGraph::Shape& shape : graph_.shapes) {
        start.push_back(shape.startJoint);
    }
    return SolveFrom(start);
}

// With template 0 on joints 7 and 3 and template 1 on joint 5, the result is {3, 7, 5}. Swapping
// the first two shapes gives the same list, so the search counts both arrangements as one
// position.
LevelSolver::State LevelSolver::Canonical(const std::vector<int>& shapeJoints) const {
    // Slots ordered by template, joints sorted inside a template.
    State state;
    state.reserve(shapeJoints.size());
    for (int t = 0; t < graph_.templateCount(); ++t) {
        const std::size_t first = state.size();
        for (std::size_t s = 0; s < graph_.shapes.size(); ++s) {
            if (graph_.shapes[s].shapeTemplate == t) {
                state.push_back(static_cast<std::uint16_t>(shapeJoints[s]));
            }
        }
        std::sort(state.begin() + static_cast<std::ptrdiff_t>(first), state.end());
    }
    return state;
}

// Walks the shapes in the order Canonical used, so `slot` advances once per shape and always
// matches the template `t` being checked.
bool LevelSolver::Solved(const State& state) const {
    std::size_t slot = 0;
    for (int t = 0; t < graph_.templateCount(); ++t) {
        for (const LevelGraph::Shape& shape : graph_.shapes) {
            if (shape.shapeTemplate != t) {
                continue;
            }
            if (graph_.joints[state[slot++]].finishTemplate != t) {
                return false;
            }
        }
    }
    return true;
}

LevelSolver::Result LevelSolver::SolveFrom(const std::vector<int>& shapeJoints) {
    Result result;
    limitReached_ = false;
    if (graph_.shapes.empty()) {
        result.verdict = Verdict::Solved;
        result.solvable = true;
        return result;
    }
    if (shapeJoints.size() != graph_.shapes.size()) {
        return result;
    }
    const int joints = static_cast<int>(graph_.joints.size());
    const int shapes = static_cast<int>(graph_.shapes.size());
    // Joint numbers are stored as 16-bit values in State and Step, so this limit is checked before
    // anything is converted.
    if (joints > kMaxJoints) {
        result.verdict = Verdict::TooLarge;
        result.tooLarge = "too large for the solver: " + std::to_string(joints) +
                          " joints, at most " + std::to_string(kMaxJoints);
        return result;
    }
    if (shapes > MaxShapes(joints)) {
        result.verdict = Verdict::TooLarge;
        result.tooLarge = "too large for the solver: " + std::to_string(shapes) +
                          " shapes, at most " + std::to_string(MaxShapes(joints));
        return result;
    }
    // Template slots, in canonical order: the template of each slot.
    std::vector<int> slotTemplate;
    for (int t = 0; t < graph_.templateCount(); ++t) {
        for (const LevelGraph::Shape& shape : graph_.shapes) {
            if (shape.shapeTemplate == t) {
                slotTemplate.push_back(t);
            }
        }
    }
    if (slotTemplate.size() != graph_.shapes.size()) {
        return result;  // a shape of a template outside the list
    }
    // One word while the state fits it: half the memory per position, and the common case.
    if (shapes <= Packing(joints).perWord) {
        return Search<1>(shapeJoints, slotTemplate);
    }
    // With 32 joints, 12 shapes still fit one word and a 13th brings the search here.
    return Search<kKeyWords>(shapeJoints, slotTemplate);
}

// `seen` serves both as the visited set and as the tree of moves leading back to the start.
// Positions are expanded in order of distance, so the first time one is reached is also by the
// fewest moves.
template <std::size_t Words>
LevelSolver::Result LevelSolver::Search(const std::vector<int>& shapeJoints,
                                        const std::vector<int>& slotTemplate) {
    using Key = PackedState<Words>;
    Result result;
    const Packing packing(static_cast<int>(graph_.joints.size()));
    State state = Canonical(shapeJoints);
    const Key startKey = Pack<Words>(packing, state);
    std::unordered_map<Key, Step<Words>, PackedStateHash<Words>> seen;
    // The start is entered as its own parent with a dummy move. The walk back stops at this key
    // before reading the entry, so the dummy never becomes a move.
    seen.emplace(startKey, Step<Words>{startKey, 0, 0});
    std::deque<Key> queue{startKey};
    std::vector<bool> occupied(graph_.joints.size(), false);
    std::optional<Key> goal;
    if (Solved(state)) {
        goal = startKey;
    }
    State next(state.size());
    while (!goal && !queue.empty()) {
        const Key key = queue.front();
        queue.pop_front();
        Unpack<Words>(packing, key, state);
        std::fill(occupied.begin(), occupied.end(), false);
        for (std::uint16_t joint : state) {
            occupied[joint] = true;
        }
        // The `break` on success leaves only the inner loop, so the outer condition tests `goal`
        // as well.
        for (std::size_t slot = 0; slot < state.size() && !goal; ++slot) {
            const int from = state[slot];
            for (int to : choosable_[static_cast<std::size_t>(from)]) {
                const int finish = graph_.joints[static_cast<std::size_t>(to)].finishTemplate;
                // A negative finish template puts no restriction on the joint; a joint with finish
                // 2 refuses a slot of template 1.
                if (occupied[static_cast<std::size_t>(to)] ||
                    (finish >= 0 && finish != slotTemplate[slot])) {
                    continue;  // the shape bounces home: nothing changes
                }
                next = state;
                next[slot] = static_cast<std::uint16_t>(to);
                // Keep the template's slots sorted.
                std::size_t i = slot;
                // Only one slot changed, so moving that value left or right restores the order
                // without a full sort. If {2, 5, 9} sends 2 to 7, {7, 5, 9} becomes {5, 7, 9}
                // after one swap. Neither loop crosses into another template's slots, which keeps
                // slotTemplate valid.
                while (i > 0 && slotTemplate[i - 1] == slotTemplate[i] && next[i - 1] > next[i]) {
                    std::swap(next[i - 1], next[i]);
                    --i;
                }
                while (i + 1 < next.size() && slotTemplate[i + 1] == slotTemplate[i] &&
                       next[i + 1] < next[i]) {
                    std::swap(next[i + 1], next[i]);
                    ++i;
                }
                const Key nextKey = Pack<Words>(packing, next);
                if (!seen.emplace(nextKey, Step<Words>{key, static_cast<std::uint16_t>(from),
                                                       static_cast<std::uint16_t>(to)})
                         .second) {
                    continue;
                }
                // The count includes the start and the position just added. With a limit of 100
                // the search gives up on the 101st, even if that position would solve the level.
                if (static_cast<std::int64_t>(seen.size()) > stateLimit_) {
                    limitReached_ = true;
                    result.verdict = Verdict::TooLarge;
                    result.tooLarge = "too large for the solver: more than " +
                                      std::to_string(stateLimit_) + " positions to search";
                    result.statesVisited = static_cast<std::int64_t>(seen.size());
                    return result;
                }
                // Testing on discovery rather than on removal from the queue still gives a
                // fewest-move answer and avoids expanding the rest of the current distance.
                if (Solved(next)) {
                    goal = nextKey;
                    break;
                }
                queue.push_back(nextKey);
            }
        }
    }
    result.statesVisited = static_cast<std::int64_t>(seen.size());
    // The queue ran dry, so the default verdict, Unsolvable, stands.
    if (!goal) {
        return result;
    }
    // Walk back to the start, then name the shape of each move by the joint it leaves.
    std::vector<Step<Words>> steps;
    for (Key key = *goal; !(key == startKey);) {
        const Step<Words>& step = seen.at(key);
        steps.push_back(step);
        key = step.parent;
    }
    std::reverse(steps.begin(), steps.end());
    std::vector<int> joints = shapeJoints;
    for (const Step<Words>& step : steps) {
        // Slots do not identify a shape, so the moves are replayed on the caller's own shape
        // order. From joints {7, 3}, a step from 3 to 4 belongs to shape 1 and leaves {7, 4}. The
        // lookup relies on no two shapes sharing a joint.
        const auto shape = std::find(joints.begin(), joints.end(), step.from);
        const int index = static_cast<int>(shape - joints.begin());
        result.moves.push_back({index, step.to});
        *shape = step.to;
    }
    result.verdict = Verdict::Solved;
    result.solvable = true;
    return result;
}

}  // namespace Core::GameLevels
