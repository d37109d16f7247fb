/*
 * Measures a level by mapping its positions and then playing random games on that map.
 * MeasureDifficulty orders a copy of the shapes by template, Walk numbers the reachable positions
 * from the start at 0 and lists the moves out of each, and a backward pass from the won positions
 * marks the live ones. The seeded games then only follow those lists. Sorted and Won match slot s
 * with graph.shapes[s], so they work only on the ordered copy.
 */
#include "src/levels/level_difficulty.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <vector>

namespace Core::GameLevels {
namespace {

// A small generator with the same sequence everywhere (the standard distributions are not).
class SplitMix {
public:
    explicit SplitMix(std::uint64_t seed) : state_(seed) {}
    // The state advances by a fixed step and the result is a mix of it. Unsigned arithmetic wraps
    // by definition, so one seed gives one sequence on every machine.
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // `n` must not be 0, which the caller ensures by testing for an empty move list first. The
    // remainder is very slightly uneven, which does not matter for an `n` this small beside the
    // 64-bit range.
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }

private:
    std::uint64_t state_;
};

using Position = std::vector<std::uint16_t>;  // the joint of each shape, sorted per template

// The three vectors share one index, so Walk appends to all of them together whenever it stores a
// position.
struct PositionGraph {
    std::vector<Position> positions;      // index 0: the start
    std::vector<std::vector<int>> moves;  // by position: the positions one move leads to
    std::vector<bool> won;
    bool complete = true;
};

// Only joints of the same template trade places, so slot s keeps its template. With shape
// templates 0, 0, 1 the joints 7, 4, 9 become 4, 7, 9, and the two equal shapes cannot be told
// apart.
Position Sorted(const LevelGraph& graph, Position p) {
    std::size_t first = 0;
    for (int t = 0; t < graph.templateCount(); ++t) {
        std::size_t last = first;
        while (last < p.size() &&
               graph.shapes[last].shapeTemplate == t) {
            ++last;
        }
        std::sort(p.begin() + static_cast<std::ptrdiff_t>(first),
                  p.begin() + static_cast<std::ptrdiff_t>(last));
        first = last;
    }
    return p;
}

bool Won(const LevelGraph& graph, const Position& p) {
    for (std::size_t s = 0; s < p.size(); ++s) {
        if (graph.joints[p[s]].finishTemplate != graph.shapes[s].shapeTemplate) {
            return false;
        }
    }
    return true;
}

PositionGraph Walk(const LevelGraph& graph, std::int64_t limit) {
    // The shapes ordered by template, so that a position's slots of one template sit together.
    PositionGraph g;
    std::vector<std::vector<int>> choosable;
    for (std::size_t j = 0; j < graph.joints.size(); ++j) {
        choosable.push_back(ChoosableNeighbours(graph, static_cast<int>(j)));
    }
    // Joint numbers are narrowed to 16 bits to keep the map keys small, so they must fit in 0 to
    // 65,535. The caller has already checked that each start joint exists.
    Position start;
    for (const auto& shape : graph.shapes) {
        start.push_back(static_cast<std::uint16_t>(shape.startJoint));
    }
    start = Sorted(graph, start);
    std::map<Position, int> index{{start, 0}};
    g.positions.push_back(start);
    g.moves.emplace_back();
    g.won.push_back(Won(graph, start));
    std::deque<int> queue{0};
    std::vector<bool> occupied(graph.joints.size());
    while (!queue.empty()) {
        const int at = queue.front();
        queue.pop_front();
        if (g.won[static_cast<std::size_t>(at)]) {
            continue;  // the level is over
        }
        const Position here = g.positions[static_cast<std::size_t>(at)];
        // The flags are reused from one position to the next, so the last position's joints have
        // to be cleared first.
        std::fill(occupied.begin(), occupied.end(), false);
        for (std::uint16_t j : here) {
            occupied[j] = true;
        }
        for (std::size_t s = 0; s < here.size(); ++s) {
            for (int to : choosable[here[s]]) {
                const int finish = graph.joints[static_cast<std::size_t>(to)].finishTemplate;
                if (occupied[static_cast<std::size_t>(to)] ||
                    (finish >= 0 && finish != graph.shapes[s].shapeTemplate)) {
                    continue;  // a bounce: the position stays
                }
                Position next = here;
                next[s] = static_cast<std::uint16_t>(to);
                next = Sorted(graph, next);
                auto [it, added] = index.emplace(next, static_cast<int>(g.positions.size()));
                if (added) {
                    // A partial map could make live positions look dead, so the walk ends here
                    // instead of going on with what fits. `index` is then one entry ahead of `g`,
                    // which does not matter because only `g` is returned.
                    if (static_cast<std::int64_t>(g.positions.size()) >= limit) {
                        g.complete = false;
                        return g;
                    }
                    g.positions.push_back(next);
                    g.moves.emplace_back();
                    g.won.push_back(Won(graph, next));
                    queue.push_back(it->second);
                }
                // Taken only now, since the emplace_back above can move the lists and an earlier
                // reference would dangle. Each target is listed once, so that a random draw is
                // even between the positions it can lead to.
                auto& out = g.moves[static_cast<std::size_t>(at)];
                if (std::find(out.begin(), out.end(), it->second) == out.end()) {
                    out.push_back(it->second);
                }
            }
        }
    }
    return g;
}

}  // namespace

// Raising the moves to at least 1 keeps the logarithm from going to minus infinity when a level
// takes 0 moves. For example, 1,000 moves and a dead share of 0.25 give 3 + 0.25 = 3.25.
double DifficultyFigure(std::int64_t randomMedianMoves, double deadShare) {
    return std::log10(static_cast<double>(std::max<std::int64_t>(randomMedianMoves, 1))) +
           std::clamp(deadShare, 0.0, 1.0);
}

double LevelDifficulty::figure() const {
    return DifficultyFigure(randomMedianMoves, deadShare());
}

LevelDifficulty MeasureDifficulty(const LevelGraph& graph, std::uint64_t seed, int walks,
                                  std::int64_t positionLimit) {
    LevelDifficulty d;
    // Positions sort their shapes by template: the walk needs the graph's shapes in that order.
    LevelGraph sorted = graph;
    std::stable_sort(sorted.shapes.begin(), sorted.shapes.end(),
                     [](const auto& a, const auto& b) { return a.shapeTemplate < b.shapeTemplate; });
    // Checked before the walk, which uses the start joints as indices without testing them again.
    for (const auto& shape : sorted.shapes) {
        if (shape.startJoint < 0 || static_cast<std::size_t>(shape.startJoint) >= sorted.joints.size()) {
            d.tooLarge = "a shape starts on no joint";
            return d;
        }
    }
    // With no shapes there is one position, nothing dead and no moves, so the figure is 0.
    if (sorted.shapes.empty()) {
        d.measured = true;
        d.positions = 1;
        return d;
    }
    const PositionGraph g = Walk(sorted, positionLimit);
    if (!g.complete) {
        d.tooLarge = "more than " + std::to_string(positionLimit) + " positions to walk through";
        return d;
    }
    const std::size_t n = g.positions.size();
    // Live positions: those from which a won one can be reached, found backwards from the won.
    std::vector<std::vector<int>> back(n);
    for (std::size_t p = 0; p < n; ++p) {
        for (int q : g.moves[p]) {
            back[static_cast<std::size_t>(q)].push_back(static_cast<int>(p));
        }
    }
    std::vector<bool> live(n, false);
    std::deque<int> queue;
    for (std::size_t p = 0; p < n; ++p) {
        if (g.won[p]) {
            live[p] = true;
            queue.push_back(static_cast<int>(p));
        }
    }
    while (!queue.empty()) {
        const int q = queue.front();
        queue.pop_front();
        for (int p : back[static_cast<std::size_t>(q)]) {
            if (!live[static_cast<std::size_t>(p)]) {
                live[static_cast<std::size_t>(p)] = true;
                queue.push_back(p);
            }
        }
    }
    d.measured = true;
    d.positions = static_cast<std::int64_t>(n);
    d.deadPositions = static_cast<std::int64_t>(std::count(live.begin(), live.end(), false));
    // If the start is dead, so is everything reached from it, and no game could end in a win. The
    // level gets the walk limit without playing: log10 of 1,000,000 is 6, plus a dead share of 1,
    // so its figure is 7.
    if (!live[0]) {
        d.randomMedianMoves = kWalkLimit;
        return d;
    }

    // One generator serves all the games, so each game carries on in the sequence where the last
    // one stopped.
    SplitMix random(seed);
    std::vector<std::int64_t> lengths;
    // At least one game is played, so `lengths` is never empty when the median is taken.
    for (int w = 0; w < std::max(walks, 1); ++w) {
        std::int64_t moves = 0;
        std::size_t at = 0;
        while (!g.won[at] && moves < kWalkLimit) {
            // Going back to the start adds no move, yet the loop cannot spin here: the start is
            // known to be live, so it is either won, which ends the loop, or has a move to draw.
            if (!live[at] || g.moves[at].empty()) {
                at = 0;  // stuck: the player starts the level again
                continue;
            }
            at = static_cast<std::size_t>(g.moves[at][random.Below(g.moves[at].size())]);
            ++moves;
        }
        lengths.push_back(moves);
    }
    // Only the middle element has to be in its sorted place. With 101 games that is index 50, the
    // 51st shortest; with an even number it is the upper of the two middle ones.
    std::nth_element(lengths.begin(), lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2),
                     lengths.end());
    d.randomMedianMoves = lengths[lengths.size() / 2];
    return d;
}

}  // namespace Core::GameLevels
