#include "tools/levelgen/level_design.h"

#include <algorithm>

namespace levelgen {

float CellX(int col) {
    return (static_cast<float>(col) - (kColumns - 1) / 2.0f) * kSpacing;
}

float CellZ(int row) {
    return (static_cast<float>(row) - (kRows - 1) / 2.0f) * kSpacing;
}

const std::vector<std::string>& TemplateNames() {
    static const std::vector<std::string> names{"RedCube", "BlueSphere", "GreenPyramid",
                                                "YellowStar"};
    return names;
}

Core::GameLevels::LevelGraph ToGraph(const Design& design) {
    Core::GameLevels::LevelGraph graph;
    for (std::size_t i = 0; i < design.joints.size(); ++i) {
        const Design::Cell& cell = design.joints[i];
        graph.joints.push_back(
            {"Joint " + std::to_string(i + 1), {CellX(cell.col), 0.0f, CellZ(cell.row)}, {}, -1});
    }
    for (auto [from, to] : design.rails) {
        graph.joints[static_cast<std::size_t>(from)].connected.push_back(to);
    }
    for (auto [joint, t] : design.finishes) {
        graph.joints[static_cast<std::size_t>(joint)].finishTemplate = t;
    }
    for (auto [t, start] : design.shapes) {
        graph.shapes.push_back({t, start});
    }
    graph.templateNames = TemplateNames();
    return graph;
}

// The level's graph as the game reads it from the level file: the templates numbered in the
// order their shapes first stand along the joints, the shapes in the order of their joints. The
// random player's walk follows that order, so the figure measured here is the one levelcheck
// shows.
Core::GameLevels::LevelGraph GraphAsTheGameReadsIt(const Design& design) {
    Core::GameLevels::LevelGraph graph = ToGraph(design);
    std::stable_sort(graph.shapes.begin(), graph.shapes.end(),
                     [](const auto& a, const auto& b) { return a.startJoint < b.startJoint; });
    std::vector<int> number(graph.templateNames.size(), -1);
    std::vector<std::string> names;
    for (auto& shape : graph.shapes) {
        auto& n = number[static_cast<std::size_t>(shape.shapeTemplate)];
        if (n < 0) {
            n = static_cast<int>(names.size());
            names.push_back(graph.templateNames[static_cast<std::size_t>(shape.shapeTemplate)]);
        }
        shape.shapeTemplate = n;
    }
    for (auto& joint : graph.joints) {
        if (joint.finishTemplate >= 0) {
            joint.finishTemplate = number[static_cast<std::size_t>(joint.finishTemplate)];
        }
    }
    graph.templateNames = names;
    return graph;
}

}  // namespace levelgen
