/*
 * Counts the positions a level can reach and how many of them can no longer be won. A
 * breadth-first search numbers each new position and notes, for every move, the position it came
 * from. A second search then follows those notes backwards from the solved positions, and whatever
 * it does not touch is dead. A position holds one joint per shape slot, sorted within each
 * template, so two equal shapes that trade places give the same map key.
 */
#include "src/levels/level_census.h"

#include <algorithm>
#include <deque>
#include <map>
#include <vector>

namespace Core::GameLevels {
namespace {

using Position = std::vector<int>;  // by shape slot, sorted within each template's slots

}  // namespace

LevelCensus TakeCensus(const LevelGraph& graph, std::int64_t positionLimit) {
    LevelCensus census;
    const std::size_t shapes = graph.shapes.size();
    if (shapes == 0) {
        census.complete = true;
        return census;
    }
    // Slots in template order, so that a position is one sorted run per template.
    std::vector<int> slotTemplate;
    Position start;
    for (int t = 0; t < graph.templateCount(); ++t) {
        for (const LevelGraph::Shape& shape : graph.shapes) {
            if (shape.shapeTemplate == t) {
                slotTemplate.push_back(t);
                start.push_back(shape.startJoint);
            }
        }
    }
    if (slotTemplate.size() != shapes) {
        return census;  // a shape of a template outside the list
    }
    // Sorts each run of slots that share a template and leaves the runs where they are. With slot
    // templates 0, 0, 1 the joints 5, 2, 3 become 2, 5, 3.
    auto canonical = [&](Position& p) {
        for (std::size_t a = 0; a < p.size();) {
            std::size_t b = a;
            while (b < p.size() && slotTemplate[b] == slotTemplate[a]) {
                ++b;
            }
            std::sort(p.begin() + static_cast<std::ptrdiff_t>(a),
                      p.begin() + static_cast<std::ptrdiff_t>(b));
            a = b;
        }
    };
    auto solved = [&](const Position& p) {
        for (std::size_t s = 0; s < p.size(); ++s) {
            if (graph.joints[static_cast<std::size_t>(p[s])].finishTemplate != slotTemplate[s]) {
                return false;
            }
        }
        return true;
    };
    // Worked out once per joint, because the neighbours depend on the graph alone; whether a joint
    // is taken is tested for each position during the search.
    std::vector<std::vector<int>> choosable(graph.joints.size());
    for (std::size_t j = 0; j < graph.joints.size(); ++j) {
        choosable[j] = ChoosableNeighbours(graph, static_cast<int>(j));
    }

    canonical(start);
    std::map<Position, int> index;
    std::vector<Position> positions;
    std::vector<std::vector<int>> cameFrom;  // by position: the positions that lead to it
    index.emplace(start, 0);
    positions.push_back(start);
    cameFrom.emplace_back();
    std::deque<int> queue{0};
    // Solved positions are walked on from like the others, so positions that lie only behind a win
    // are counted too.
    census.complete = true;
    while (!queue.empty()) {
        const int at = queue.front();
        queue.pop_front();
        // A copy, because the push_back below can move the vector's storage and a reference into
        // it would dangle.
        const Position here = positions[static_cast<std::size_t>(at)];
        for (std::size_t slot = 0; slot < here.size(); ++slot) {
            for (int to : choosable[static_cast<std::size_t>(here[slot])]) {
                const int finish = graph.joints[static_cast<std::size_t>(to)].finishTemplate;
                if (std::find(here.begin(), here.end(), to) != here.end() ||
                    (finish >= 0 && finish != slotTemplate[slot])) {
                    continue;  // the shape bounces home
                }
                Position next = here;
                next[slot] = to;
                canonical(next);
                // The number offered is the next free one; for a known position emplace ignores it
                // and returns the old entry. At the limit the new entry is taken out again, so
                // `index` holds only stored positions. With a limit of 3 a fourth position is
                // dropped, but the loop goes on and still records moves among the three.
                auto [it, added] = index.emplace(next, static_cast<int>(positions.size()));
                if (added) {
                    if (static_cast<std::int64_t>(positions.size()) >= positionLimit) {
                        index.erase(it);
                        census.complete = false;
                        continue;
                    }
                    positions.push_back(next);
                    cameFrom.emplace_back();
                    queue.push_back(it->second);
                }
                // Noted for known positions too: the backward search needs every way into a
                // position, not just the first one found. A repeated entry does no harm, as
                // `alive` is tested before queueing.
                cameFrom[static_cast<std::size_t>(it->second)].push_back(at);
            }
        }
    }
    // Alive: the positions from which some solved position can be reached, found backwards.
    std::vector<bool> alive(positions.size(), false);
    std::deque<int> back;
    for (std::size_t p = 0; p < positions.size(); ++p) {
        if (solved(positions[p])) {
            alive[p] = true;
            back.push_back(static_cast<int>(p));
        }
    }
    while (!back.empty()) {
        const int at = back.front();
        back.pop_front();
        for (int from : cameFrom[static_cast<std::size_t>(at)]) {
            if (!alive[static_cast<std::size_t>(from)]) {
                alive[static_cast<std::size_t>(from)] = true;
                back.push_back(from);
            }
        }
    }
    census.positions = static_cast<std::int64_t>(positions.size());
    // After a walk cut short by the limit, a position also counts here when its only way home
    // leads through positions that were dropped.
    census.dead = static_cast<std::int64_t>(std::count(alive.begin(), alive.end(), false));
    return census;
}

}  // namespace Core::GameLevels
