#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace levelcheck {

// What the checker found for one level of the list.
struct LevelResult {
    int number = 0;    // 1-based place in the list
    std::string name;  // the level's object name, or its asset path when it does not load
    std::string asset;
    int joints = 0;
    int shapes = 0;
    bool valid = false;
    bool solvable = false;
    int fewestMoves = -1;
    std::string fault;  // why it is invalid or unsolvable
};

struct Options {
    // Fewest moves must not fall from one level to the next.
    bool rising = false;
};

// Checks every level of the level list in the assets folder `assets` (its selected game
// catalogue): each must load, be playable as authored, fit the game camera, draw every rail,
// have a floor to release the pointer on and victory particles, have a showcase sprite for
// each shape visual, and be solvable. Writes one line per level to `out` and returns the
// results; `ok` is false when any level fails or the list itself cannot be read (reason in
// `out`).
std::vector<LevelResult> CheckLevels(const std::filesystem::path& assets, const Options& options,
                                     std::ostream& out, bool& ok);

}  // namespace levelcheck
