#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace app {

// The command line of the game program.
struct Options {
    bool headless = false;
    bool autoplay = false;
    std::optional<int> levels;
    std::optional<int> frames;
    std::string prefs;
    std::string assets;
    std::string script;
    std::string report;
    std::optional<std::uint32_t> seed;
    std::string screenshot;
    // Every log row on the terminal, not only warnings, errors and the program's own lines.
    bool verbose = false;
};

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;
// The built-in player met a level too large for its solver (not a verdict on the level).
inline constexpr int kExitTooLarge = 3;

// Parses the command line into `options`. Returns -1 when the game should run; otherwise the exit
// code: 0 after --help or --version (printed to `out`), 2 after a bad option (one plain sentence
// on `err`).
int ParseOptions(int argc, const char* const* argv, Options& options, std::ostream& out,
                 std::ostream& err);

}  // namespace app
