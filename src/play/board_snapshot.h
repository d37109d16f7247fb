#pragma once

#include <vector>

namespace Core::Play {

// The board at rest: where each shape stands (graph joint index) and whether it is completed,
// in the order of the live level's shapes.
struct BoardSnapshot {
    std::vector<int> joints;
    std::vector<bool> completed;

    bool operator==(const BoardSnapshot&) const = default;
    // No joint holds two shapes.
    bool Consistent() const;
};

}  // namespace Core::Play
