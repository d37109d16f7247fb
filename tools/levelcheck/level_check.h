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
    // The solver could not run its search to the end: neither solvable nor unsolvable.
    bool tooLarge = false;
    int fewestMoves = -1;
    // For a solvable level: the share of the positions reachable from the start from which it
    // cannot be won (0..1), and a seeded random player's median moves to win; -1 when the level
    // was too large to walk through.
    double deadShare = -1.0;
    long long randomMedianMoves = -1;
    std::string fault;  // why it is invalid, unsolvable or too large for the solver
    // With --rising: the rule it breaks, with the level before it; empty when it holds.
    std::string risingFault;

    bool passed() const { return valid && solvable && risingFault.empty(); }
};

// levelcheck's exit codes.
inline constexpr int kExitPassed = 0;
inline constexpr int kExitFailed = 1;  // a level is invalid, unsolvable or breaks --rising
inline constexpr int kExitUsage = 2;
inline constexpr int kExitTooLarge = 3;  // otherwise, a level is too large for the solver

struct Options {
    // Fewest moves must not fall from one level of the list to the next.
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

// The exit code for a check: 0 when `ok`; 3 when every level that did not pass only outgrew
// the solver; 1 otherwise (a failing level, or a list that cannot be read).
int ExitCode(const std::vector<LevelResult>& results, bool ok);

}  // namespace levelcheck
