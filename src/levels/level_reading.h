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
// fault, in words that name the piece, when the level cannot be played as authored: a joint
// entry without its joint, a joint listed twice or two joints of one name, a connection that
// names no listed joint, a finish joint without its shape template or not under a Finish, a
// shape spawned on a finish slot, no shape at all, or a template whose shapes and finishes do
// not pair up.
bool ReadLevel(const LevelSchema& schema, LevelReading& reading, std::string& fault);

}  // namespace Core::GameLevels
