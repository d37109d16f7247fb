#include "tools/levelgen/level_plan.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

#include "src/levels/level_difficulty.h"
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

// How hard a searched level should be as a player meets it (Core::GameLevels::DifficultyFigure),
// so that the list rises smoothly; the defaults take any.
struct Band {
    double lowest = 0.0;
    double highest = 1e9;
    double mostDead = 1.0;  // the largest share of dead positions
};

// A searched level: its goal and the seed its search starts from. The search takes the first
// seed from there whose level meets the band, and says which; a level that is kept names the
// seed it was found with, so that it comes out the same whatever is planned around it.
struct Planned {
    const char* name;
    const char* title;
    SearchGoal goal;
    bool reusable;
    std::uint32_t seed;
    Band band = {};
};

}  // namespace

std::vector<Design> PlanLevels() {
    std::vector<Design> levels = HandMade();
    // Searched levels, in play order. The bands step the difficulty figure up by about a tenth
    // a level between the levels kept around them.
    const std::vector<Planned> plan = {
        {"CrossRoads", "Two shapes, one-way rails", {{1, 1}, 9, 6, 7, 0.5f, 4, 6}, false, 2},
        // The first level that can be lost, and not by much.
        {"Detour", "", {{1, 1}, 10, 7, 7, 0.5f, 5, 6}, true, 3},
        {"Twins",
         "Two shapes of one kind share their slots",
         {{2}, 8, 7, 8, 0.4f, 4, 5},
         false,
         1002,
         {1.37, 1.53, 0.35}},
        {"TwinPaths", "", {{2}, 10, 7, 8, 0.5f, 5, 6}, false, 2004, {1.52, 1.68, 0.4}},
        {"Switchback", "", {{1, 1}, 11, 8, 8, 0.6f, 5, 7}, false, 3000, {1.67, 1.83}},
        {"Triangle", "Three shapes", {{1, 1, 1}, 10, 7, 8, 0.4f, 5, 6}, true, 5},
        {"Roundabout", "", {{1, 1, 1}, 11, 8, 9, 0.5f, 5, 7}, true, 7},
        {"Crowd", "", {{2, 1}, 11, 9, 9, 0.5f, 5, 7}, false, 8},
        {"Ladder", "", {{1, 1}, 12, 9, 9, 0.6f, 5, 7}, true, 9},
        {"Knot", "", {{1, 1, 1}, 12, 9, 10, 0.5f, 5, 7}, false, 4007, {2.02, 2.18}},
        {"Pairs", "", {{2, 2}, 12, 10, 10, 0.5f, 5, 7}, true, 5009, {2.12, 2.28}},
        {"Spiral", "", {{1, 1}, 13, 10, 10, 0.6f, 5, 7}, false, 6004, {2.22, 2.38}},
        {"Relay", "", {{1, 1, 1}, 13, 10, 11, 0.5f, 5, 7}, true, 7002, {2.32, 2.48}},
        {"Maze", "", {{1, 1}, 14, 11, 11, 0.6f, 5, 7}, true, 15},
        {"Shuffle", "", {{2, 1}, 13, 11, 11, 0.5f, 5, 7}, false, 14},
        {"Quartet", "", {{1, 1, 1, 1}, 14, 11, 12, 0.5f, 5, 7}, true, 17},
        {"Jam", "", {{1, 1, 1}, 14, 11, 12, 0.5f, 5, 7}, false, 16},
        {"Gridlock", "", {{2, 2}, 14, 12, 12, 0.5f, 5, 7}, false, 8008, {2.86, 3.02}},
        {"Tangle", "", {{2, 2}, 16, 13, 14, 0.5f, 5, 7}, false, 22},
        {"Labyrinth", "", {{1, 1, 1}, 15, 13, 13, 0.55f, 5, 7}, true, 9010, {3.02, 3.18}},
        {"RushHour", "", {{2, 1}, 15, 13, 13, 0.5f, 5, 7}, false, 10005, {3.17, 3.33}},
        {"Carousel", "", {{1, 1, 1}, 15, 13, 14, 0.6f, 5, 7}, true, 11010, {3.32, 3.48}},
        {"Clockwork", "", {{1, 1, 1, 1}, 16, 14, 14, 0.55f, 5, 7}, true, 12040, {3.47, 3.63}},
        {"Gauntlet", "", {{1, 1, 1}, 16, 14, 15, 0.6f, 5, 7}, true, 24},
        {"GrandFinale", "", {{2, 1, 1}, 17, 15, 16, 0.55f, 5, 7}, true, 13019, {3.82, 3.98}},
    };
    for (const Planned& p : plan) {
        std::optional<Design> found;
        std::uint32_t seed = p.seed;
        for (int round = 0; round < 2000 && !found; ++round, ++seed) {
            found = SearchLevel(p.goal, seed);
            if (found) {
                Centre(*found);
            }
            if (found && p.band.lowest > 0.0) {
                const auto d = Core::GameLevels::MeasureDifficulty(GraphAsTheGameReadsIt(*found));
                if (!d.measured || d.figure() < p.band.lowest || d.figure() > p.band.highest ||
                    d.deadShare() > p.band.mostDead) {
                    found.reset();
                }
            }
        }
        if (!found) {
            throw std::runtime_error(std::string("no level found for ") + p.name);
        }
        found->name = p.name;
        found->title = p.title;
        found->reusable = p.reusable;
        const int moves = FewestMoves(*found);
        std::fprintf(stderr, "%-12s %2d moves (seed %u)\n", p.name, moves, seed - 1);
        // Fewest moves never fall along the list.
        if (moves < FewestMoves(levels.back())) {
            throw std::runtime_error(std::string(p.name) +
                                     " needs fewer moves than the level before it");
        }
        levels.push_back(*found);
    }
    return levels;
}

}  // namespace levelgen
