#pragma once

#include <string>
#include <utility>
#include <vector>

#include "src/levels/level_graph.h"

namespace levelgen {

// A level as the generator thinks of it: joints on cells of a floor grid, rails between
// neighbouring cells, finishes and shapes by template. Turned into a graph for the solver and
// into a prefab for the game.
struct Design {
    struct Cell {
        int col = 0;
        int row = 0;
        bool operator==(const Cell&) const = default;
    };
    std::string name;
    std::string title;  // what the level teaches or asks, for the author
    bool reusable = false;
    std::vector<Cell> joints;
    std::vector<std::pair<int, int>> rails;     // from joint, to joint; authored order
    std::vector<std::pair<int, int>> finishes;  // joint, template
    std::vector<std::pair<int, int>> shapes;    // template, start joint
};

// The floor grid: columns run along x, rows along z (away from the camera).
inline constexpr int kColumns = 5;
inline constexpr int kRows = 7;
inline constexpr float kSpacing = 1.5f;
float CellX(int col);
float CellZ(int row);

// The templates the levels use, by index: name of the shape prefab.
const std::vector<std::string>& TemplateNames();

Core::GameLevels::LevelGraph ToGraph(const Design& design);

// The same graph in the order the game reads it from the level file (templates by their first
// shape along the joints, shapes by joint), which the random player's walk follows.
Core::GameLevels::LevelGraph GraphAsTheGameReadsIt(const Design& design);

}  // namespace levelgen
