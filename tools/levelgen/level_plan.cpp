#include "tools/levelgen/level_plan.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

#include "tools/levelgen/level_search.h"

namespace levelgen {
namespace {

constexpr int kRed = 0;
constexpr int kBlue = 1;

Design Make(const char* name, const char* title, std::vector<Design::Cell> joints) {
    Design d;
    d.name = name;
    d.title = title;
    d.joints = std::move(joints);
    return d;
}

// Both ways: two rails.
void Both(Design& d, int a, int b) {
    d.rails.push_back({a, b});
    d.rails.push_back({b, a});
}

std::vector<Design> HandMade() {
    std::vector<Design> levels;
    {
        Design d =
            Make("FirstMove", "Press on the shape, release toward the slot", {{2, 1}, {2, 4}});
        Both(d, 0, 1);
        d.finishes = {{1, kRed}};
        d.shapes = {{kRed, 0}};
        levels.push_back(d);
    }
    {
        Design d = Make("Corner", "Two moves, and a dead end", {{1, 1}, {1, 4}, {3, 4}, {3, 1}});
        Both(d, 0, 1);
        Both(d, 1, 2);
        Both(d, 0, 3);
        d.finishes = {{2, kRed}};
        d.shapes = {{kRed, 0}};
        levels.push_back(d);
    }
    {
        // The slot is right beside the start, but that rail only comes back.
        Design d = Make("OneWay", "Rails may run one way only", {{1, 1}, {3, 1}, {3, 4}, {1, 4}});
        d.rails = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
        d.finishes = {{3, kRed}};
        d.shapes = {{kRed, 0}};
        levels.push_back(d);
    }
    {
        Design d = Make("RoundTrip", "A one-way ring with a short cut that does not help",
                        {{0, 1}, {2, 1}, {4, 1}, {4, 4}, {2, 4}, {0, 4}});
        d.rails = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}};
        Both(d, 1, 4);
        d.finishes = {{0, kRed}};
        d.shapes = {{kRed, 2}};
        levels.push_back(d);
    }
    {
        // The straight rails lead onto the other shape's slot, which sends a shape back.
        Design d = Make("WrongSlot", "A slot of another shape sends yours back",
                        {{1, 1}, {1, 4}, {3, 1}, {3, 4}, {2, 2}});
        Both(d, 0, 1);
        Both(d, 2, 3);
        Both(d, 0, 4);
        Both(d, 2, 4);
        Both(d, 4, 1);
        Both(d, 4, 3);
        d.finishes = {{1, kBlue}, {3, kRed}};
        d.shapes = {{kRed, 0}, {kBlue, 2}};
        levels.push_back(d);
    }
    {
        Design d = Make("MakeWay", "Move the shape that stands in the way first",
                        {{2, 1}, {2, 3}, {2, 5}, {4, 3}, {4, 5}});
        Both(d, 0, 1);
        d.rails.push_back({1, 2});
        Both(d, 1, 3);
        d.rails.push_back({3, 4});
        d.finishes = {{2, kRed}, {4, kBlue}};
        d.shapes = {{kRed, 0}, {kBlue, 1}};
        levels.push_back(d);
    }
    {
        // Blue must leave the corridor, let red through and come back the way red came.
        Design d = Make("StepAside", "Step aside, let it pass, come back",
                        {{2, 1}, {2, 3}, {2, 5}, {4, 3}, {0, 1}});
        Both(d, 0, 1);
        d.rails.push_back({1, 2});
        Both(d, 1, 3);
        d.rails.push_back({0, 4});
        d.finishes = {{2, kRed}, {4, kBlue}};
        d.shapes = {{kRed, 0}, {kBlue, 1}};
        levels.push_back(d);
    }
    return levels;
}

// Moves the level's joints by whole cells so that they sit in the middle of the grid (and so of
// the floor and the screen). A shift keeps every direction, so the puzzle stays the same.
void Centre(Design& d) {
    int minCol = kColumns, maxCol = -1, minRow = kRows, maxRow = -1;
    for (const auto& c : d.joints) {
        minCol = std::min(minCol, c.col);
        maxCol = std::max(maxCol, c.col);
        minRow = std::min(minRow, c.row);
        maxRow = std::max(maxRow, c.row);
    }
    const int dc = (kColumns - 1 - maxCol - minCol) / 2;
    const int dr = (kRows - 1 - maxRow - minRow) / 2;
    for (auto& c : d.joints) {
        c.col += dc;
        c.row += dr;
    }
}

struct Planned {
    const char* name;
    const char* title;
    SearchGoal goal;
    bool reusable;
};

}  // namespace

std::vector<Design> PlanLevels() {
    std::vector<Design> levels = HandMade();
    // Searched levels, in play order. Twins first: two shapes of one template.
    const std::vector<Planned> plan = {
        {"Twins", "Two shapes of one kind share their slots", {{2}, 8, 6, 6, 0.4f, 4, 5}, false},
        {"CrossRoads", "Two shapes, one-way rails", {{1, 1}, 9, 6, 7, 0.5f, 4, 6}, false},
        {"Detour", "", {{1, 1}, 10, 7, 7, 0.5f, 5, 6}, true},
        {"TwinPaths", "", {{2}, 10, 7, 8, 0.5f, 5, 6}, false},
        {"Triangle", "Three shapes", {{1, 1, 1}, 10, 7, 8, 0.4f, 5, 6}, true},
        {"Switchback", "", {{1, 1}, 11, 8, 8, 0.6f, 5, 7}, false},
        {"Roundabout", "", {{1, 1, 1}, 11, 8, 9, 0.5f, 5, 7}, true},
        {"Crowd", "", {{2, 1}, 11, 8, 9, 0.5f, 5, 7}, false},
        {"Ladder", "", {{1, 1}, 12, 9, 9, 0.6f, 5, 7}, true},
        {"Knot", "", {{1, 1, 1}, 12, 9, 10, 0.5f, 5, 7}, false},
        {"Pairs", "", {{2, 2}, 12, 9, 10, 0.5f, 5, 7}, true},
        {"Spiral", "", {{1, 1}, 13, 10, 10, 0.6f, 5, 7}, false},
        {"Relay", "", {{1, 1, 1}, 13, 10, 11, 0.5f, 5, 7}, true},
        {"Shuffle", "", {{2, 1}, 13, 10, 11, 0.5f, 5, 7}, false},
        {"Maze", "", {{1, 1}, 14, 11, 11, 0.6f, 5, 7}, true},
        {"Jam", "", {{1, 1, 1}, 14, 11, 12, 0.5f, 5, 7}, false},
        {"Quartet", "", {{1, 1, 1, 1}, 14, 11, 12, 0.5f, 5, 7}, true},
        {"Gridlock", "", {{2, 2}, 14, 12, 12, 0.5f, 5, 7}, false},
        {"Labyrinth", "", {{1, 1, 1}, 15, 12, 13, 0.55f, 5, 7}, true},
        {"RushHour", "", {{2, 1}, 15, 12, 13, 0.5f, 5, 7}, false},
        {"Carousel", "", {{1, 1, 1}, 15, 13, 13, 0.6f, 5, 7}, true},
        {"Tangle", "", {{2, 2}, 16, 13, 14, 0.5f, 5, 7}, false},
        {"Clockwork", "", {{1, 1, 1, 1}, 16, 13, 14, 0.55f, 5, 7}, true},
        {"Gauntlet", "", {{1, 1, 1}, 16, 14, 15, 0.6f, 5, 7}, true},
        {"GrandFinale", "", {{2, 1, 1}, 17, 14, 16, 0.55f, 5, 7}, true},
    };
    std::uint32_t seed = 1;
    // Fewest moves never fall along the list.
    int floor = FewestMoves(levels.back());
    for (const Planned& p : plan) {
        SearchGoal goal = p.goal;
        goal.minMoves = std::max(goal.minMoves, floor);
        goal.maxMoves = std::max(goal.maxMoves, goal.minMoves);
        std::optional<Design> found;
        for (int round = 0; round < 20 && !found; ++round) {
            found = SearchLevel(goal, seed++);
        }
        if (!found) {
            throw std::runtime_error(std::string("no level found for ") + p.name);
        }
        Centre(*found);
        found->name = p.name;
        found->title = p.title;
        found->reusable = p.reusable;
        std::fprintf(stderr, "%-12s %2d moves (seed %u)\n", p.name, FewestMoves(*found), seed - 1);
        floor = FewestMoves(*found);
        levels.push_back(*found);
    }
    return levels;
}

}  // namespace levelgen
