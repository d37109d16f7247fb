#include "src/levels/level_solver.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace Core::GameLevels {
namespace {

constexpr std::size_t kMaxShapes = 8;  // a state packs one byte per shape into 64 bits
constexpr std::size_t kMaxJoints = 255;

std::uint64_t Pack(const std::vector<std::uint8_t>& state) {
    std::uint64_t key = 0;
    for (std::uint8_t joint : state) {
        key = (key << 8) | joint;
    }
    return key;
}

void Unpack(std::uint64_t key, std::vector<std::uint8_t>& state) {
    for (std::size_t i = state.size(); i-- > 0;) {
        state[i] = static_cast<std::uint8_t>(key & 0xff);
        key >>= 8;
    }
}

struct Step {
    std::uint64_t parent;
    std::uint8_t from;
    std::uint8_t to;
};

}  // namespace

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

LevelSolver::State LevelSolver::Canonical(const std::vector<int>& shapeJoints) const {
    // Slots ordered by template, joints sorted inside a template.
    State state;
    state.reserve(shapeJoints.size());
    for (int t = 0; t < graph_.templateCount(); ++t) {
        const std::size_t first = state.size();
        for (std::size_t s = 0; s < graph_.shapes.size(); ++s) {
            if (graph_.shapes[s].shapeTemplate == t) {
                state.push_back(static_cast<std::uint8_t>(shapeJoints[s]));
            }
        }
        std::sort(state.begin() + static_cast<std::ptrdiff_t>(first), state.end());
    }
    return state;
}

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
    if (graph_.shapes.empty() || graph_.shapes.size() > kMaxShapes ||
        graph_.joints.size() > kMaxJoints || shapeJoints.size() != graph_.shapes.size()) {
        result.solvable = graph_.shapes.empty();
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

    State state = Canonical(shapeJoints);
    const std::uint64_t startKey = Pack(state);
    std::unordered_map<std::uint64_t, Step> seen;
    seen.emplace(startKey, Step{startKey, 0, 0});
    std::deque<std::uint64_t> queue{startKey};
    std::vector<bool> occupied(graph_.joints.size(), false);
    std::optional<std::uint64_t> goal;
    if (Solved(state)) {
        goal = startKey;
    }
    State next(state.size());
    while (!goal && !queue.empty()) {
        const std::uint64_t key = queue.front();
        queue.pop_front();
        Unpack(key, state);
        std::fill(occupied.begin(), occupied.end(), false);
        for (std::uint8_t joint : state) {
            occupied[joint] = true;
        }
        for (std::size_t slot = 0; slot < state.size() && !goal; ++slot) {
            const int from = state[slot];
            for (int to : choosable_[static_cast<std::size_t>(from)]) {
                const int finish = graph_.joints[static_cast<std::size_t>(to)].finishTemplate;
                if (occupied[static_cast<std::size_t>(to)] ||
                    (finish >= 0 && finish != slotTemplate[slot])) {
                    continue;  // the shape bounces home: nothing changes
                }
                next = state;
                next[slot] = static_cast<std::uint8_t>(to);
                // Keep the template's slots sorted.
                std::size_t i = slot;
                while (i > 0 && slotTemplate[i - 1] == slotTemplate[i] && next[i - 1] > next[i]) {
                    std::swap(next[i - 1], next[i]);
                    --i;
                }
                while (i + 1 < next.size() && slotTemplate[i + 1] == slotTemplate[i] &&
                       next[i + 1] < next[i]) {
                    std::swap(next[i + 1], next[i]);
                    ++i;
                }
                const std::uint64_t nextKey = Pack(next);
                if (!seen.emplace(nextKey, Step{key, static_cast<std::uint8_t>(from),
                                                static_cast<std::uint8_t>(to)})
                         .second) {
                    continue;
                }
                if (static_cast<std::int64_t>(seen.size()) > stateLimit_) {
                    limitReached_ = true;
                    result.statesVisited = static_cast<std::int64_t>(seen.size());
                    return result;
                }
                if (Solved(next)) {
                    goal = nextKey;
                    break;
                }
                queue.push_back(nextKey);
            }
        }
    }
    result.statesVisited = static_cast<std::int64_t>(seen.size());
    if (!goal) {
        return result;
    }
    // Walk back to the start, then name the shape of each move by the joint it leaves.
    std::vector<Step> steps;
    for (std::uint64_t key = *goal; key != startKey;) {
        const Step& step = seen.at(key);
        steps.push_back(step);
        key = step.parent;
    }
    std::reverse(steps.begin(), steps.end());
    std::vector<int> joints = shapeJoints;
    for (const Step& step : steps) {
        const auto shape = std::find(joints.begin(), joints.end(), step.from);
        const int index = static_cast<int>(shape - joints.begin());
        result.moves.push_back({index, step.to});
        *shape = step.to;
    }
    result.solvable = true;
    return result;
}

}  // namespace Core::GameLevels
