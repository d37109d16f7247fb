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
    // The one difficulty figure of the two (Core::GameLevels::DifficultyFigure); meaningful
    // when randomMedianMoves >= 0.
    double difficulty = 0.0;
    std::string fault;  // why it is invalid, unsolvable or too large for the solver
    // With --rising: the rule it breaks, with the level before it; empty when it holds.
    std::string risingFault;
    // With --smooth: the same for the difficulty figure.
    std::string smoothFault;

    bool measured() const { return randomMedianMoves >= 0; }
    bool passed() const { return valid && solvable && risingFault.empty() && smoothFault.empty(); }
};

// levelcheck's exit codes.
inline constexpr int kExitPassed = 0;
inline constexpr int kExitFailed = 1;  // a level is invalid, unsolvable or breaks an order rule
inline constexpr int kExitUsage = 2;
inline constexpr int kExitTooLarge = 3;  // otherwise, a level is too large for the solver

// With --smooth, how far the difficulty figure may move along the list: up by at most
// kSmoothRise from the level just before (a random player's median about three times as long,
// or half more of the positions dead), and never more than kSmoothFall below the hardest level
// before it (a median about half as long), so that neither a spike nor a long-but-easy level
// passes. A level up to kSmoothEasy (a median of ten moves, nothing dead) may follow any: the
// first levels are all that easy.
inline constexpr double kSmoothRise = 0.5;
inline constexpr double kSmoothFall = 0.35;
inline constexpr double kSmoothEasy = 1.0;

struct Options {
    // Fewest moves must not fall from one level of the list to the next.
    bool rising = false;
    // The difficulty figure rises smoothly along the list (kSmoothRise, kSmoothFall).
    bool smooth = false;
};

// The order rules for level `r` after the levels `before` it in the list: the rule it breaks,
// or empty when it holds or there is nothing to compare with (a level without a move count or
// a difficulty is held to none and holds none to itself).
std::string RisingFault(const std::vector<LevelResult>& before, const LevelResult& r);
std::string SmoothFault(const std::vector<LevelResult>& before, const LevelResult& r);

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
