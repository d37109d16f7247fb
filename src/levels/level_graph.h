#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace Core::GameLevels {

// A level reduced to what the puzzle's rules see: joints with their positions and outgoing rails
// in authored order, finish slots with the shape template they accept, and the shapes with the
// joint each spawns on. Built from a level template (or a live level) and read by the solver.
struct LevelGraph {
    struct Joint {
        std::string name;
        glm::vec3 position{0.0f};
        std::vector<int> connected;  // joint indices, in authored order; repeats kept
        int finishTemplate = -1;     // for a finish slot: the template it accepts; -1 otherwise
    };
    struct Shape {
        int shapeTemplate = 0;  // shapes of one template are interchangeable
        int startJoint = 0;
    };

    std::vector<Joint> joints;
    std::vector<Shape> shapes;
    std::vector<std::string> templateNames;  // by template index

    bool isFinish(int joint) const {
        return joints[static_cast<std::size_t>(joint)].finishTemplate >= 0;
    }
    int templateCount() const { return static_cast<int>(templateNames.size()); }
};

// The neighbours of `joint` that a release can send a shape standing on it to. A release is
// sent to every nearest neighbour in the list and the last one applied stays, so a neighbour
// with a later one in exactly the same direction can never be chosen; a neighbour at the joint's
// own position has no direction and is never chosen either. Each reachable joint appears once.
std::vector<int> ChoosableNeighbours(const LevelGraph& graph, int joint);

}  // namespace Core::GameLevels
