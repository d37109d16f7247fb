#pragma once

#include <string>
#include <vector>

#include "src/levels/level_reading.h"

class Contexts;
class GameEntity;

namespace Core::Play {

// The level on the board, as the puzzle's rules and the solver see it: the loaded level's graph
// and the live shape entities in a fixed order (the order of the shapes in `board.shapes`).
// Read again whenever another level (or the same one rebuilt) is loaded.
class LiveLevel {
public:
    // Follows the loaded level. True when a level is loaded and readable; `rebuilt()` then says
    // whether it is another one than at the last call. A level that cannot be read is reported
    // once in the log.
    bool Follow(Contexts& contexts);
    bool rebuilt() const { return rebuilt_; }

    // Where every shape stands now (its joint, by graph index), in the order of `shapes()`;
    // false when a shape stands outside the level's joints.
    bool Joints(std::vector<int>& joints) const;
    // The graph with the shapes where they stand now (for the solver).
    bool Board(Core::GameLevels::LevelGraph& graph) const;

    const Core::GameLevels::LevelReading& reading() const { return reading_; }
    const std::vector<GameEntity*>& shapes() const { return shapes_; }
    // The graph index of a joint, or -1.
    int JointIndex(const RailJoint* joint) const;
    // The joint entity of a graph index, or null.
    GameEntity* JointEntity(int joint) const;

private:
    const void* level_ = nullptr;
    int creation_ = -1;
    bool rebuilt_ = false;
    Core::GameLevels::LevelReading reading_;
    std::vector<GameEntity*> shapes_;
    std::vector<int> shapeTemplates_;  // by shape
};

}  // namespace Core::Play
