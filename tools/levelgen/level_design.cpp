#include "tools/levelgen/level_design.h"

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

}  // namespace levelgen
