#pragma once

#include <string>
#include <vector>

#include "src/levels/level_graph.h"

class RailJoint;
class Shape;
namespace Core::GameLevels {
class LevelSchema;
}

namespace Core::GameLevels {

// What a level schema says to the puzzle's rules, with the pieces behind each graph index.
struct LevelReading {
    LevelGraph graph;
    std::vector<const RailJoint*> joints;  // by graph joint
    std::vector<const Shape*> templates;   // by template index
};

// Reads a level schema (a template or a live copy) into its graph. Returns false with the first
// fault, in words that name the piece, when the game cannot run the level as authored: a joint
// entry without its joint, a joint listed twice (it would be linked twice), a connection that
// names no listed joint, a finish joint without its shape template, for a template that no
// joint spawns, or not under a Finish (its completion would have no finish to reach), a shape
// without a finish slot of its own (fewer slots than shapes of its template), or a shape template
// without a collider on its own object (it cannot be pressed).
bool ReadLevel(const LevelSchema& schema, LevelReading& reading, std::string& fault);

}  // namespace Core::GameLevels
