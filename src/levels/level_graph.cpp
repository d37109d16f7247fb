#include "src/levels/level_graph.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace Core::GameLevels {
namespace {

// Exactly the same direction: parallel and pointing the same way. The targeting rule compares
// angles for exact equality, so near-parallel neighbours are told apart.
bool SameDirection(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 c = glm::cross(a, b);
    return c.x == 0.0f && c.y == 0.0f && c.z == 0.0f && glm::dot(a, b) > 0.0f;
}

}  // namespace

std::vector<int> ChoosableNeighbours(const LevelGraph& graph, int joint) {
    std::vector<int> result;
    const LevelGraph::Joint& from = graph.joints[static_cast<std::size_t>(joint)];
    const std::vector<int>& list = from.connected;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const glm::vec3 d =
            graph.joints[static_cast<std::size_t>(list[i])].position - from.position;
        if (d == glm::vec3(0.0f)) {
            continue;
        }
        bool shadowed = false;
        for (std::size_t k = i + 1; k < list.size() && !shadowed; ++k) {
            const glm::vec3 e =
                graph.joints[static_cast<std::size_t>(list[k])].position - from.position;
            shadowed = SameDirection(d, e);
        }
        if (!shadowed && std::find(result.begin(), result.end(), list[i]) == result.end()) {
            result.push_back(list[i]);
        }
    }
    return result;
}

}  // namespace Core::GameLevels
