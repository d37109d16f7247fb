/*
 * Declares the game's command line and fills the caller's Options from it. Each option is bound by
 * reference to a field, which the library writes while ParseCommandLine runs; a field whose option
 * is not given keeps the value it had. The two validator builders guard the texts: their functions
 * return an empty string to accept one and a sentence to refuse it.
 */
#include "app/options.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include <CLI/CLI.hpp>

#include "app/command_line.h"

namespace app {
namespace {

// A whole number in [min, max], with a message that states the range (the library's own names
// it with a page of digits, or only says it "could not convert").
CLI::Validator WholeNumber(long long min, long long max) {
    // Checks the raw text before the library converts it, so min and max must lie within the type
    // of the field the option fills.
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            long long value = 0;
            const char* end = text.data() + text.size();
            const auto result = std::from_chars(text.data(), end, value);
            // All of the text must be the number: "12x" stops at the x, short of end, and is
            // refused. Empty text and a number too large for long long set ec instead.
            if (result.ec != std::errc() || result.ptr != end || value < min || value > max) {
                return "expected a whole number from " + std::to_string(min) + " to " +
                       std::to_string(max) + ", got \"" + text + "\"";
            }
            return {};
        },
        "N");
}

// Empty text would quietly mean the default (for --prefs, the player's real file).
CLI::Validator NotEmpty(const std::string& what) {
    // The text is captured by copy, because the validator is kept by its option and runs long
    // after this call has returned.
    return CLI::Validator(
        [what](std::string& text) -> std::string {
            return text.empty() ? "needs " + what + ", got an empty one" : std::string();
        },
        "");
}

}  // namespace

int ParseOptions(int argc, const char* const* argv, Options& options, std::ostream& out,
                 std::ostream& err) {
    CLI::App cli{"Rail shapes: a puzzle of shapes on one-way rails.", "game"};
    cli.add_flag("--headless", options.headless, "No window, no audio device; fixed 1/60 s frames");
    cli.add_flag("--autoplay", options.autoplay,
                 "A built-in player solves each level and plays it, in the window or headless");
    cli.add_option("--levels", options.levels, "With --autoplay: stop after N won levels")
        ->check(WholeNumber(1, std::numeric_limits<int>::max()))
        ->option_text("N");
    // 0 is allowed here but not for --levels. The field is optional, so a given 0 stays distinct
    // from no option at all, which lets the run pick its own limit.
    cli.add_option("--frames", options.frames, "Stop after N frames (headless default: 600)")
        ->check(WholeNumber(0, std::numeric_limits<int>::max()))
        ->option_text("N");
    cli.add_option("--prefs", options.prefs,
                   "The preferences file, in an existing folder (default "
                   "$XDG_DATA_HOME/railshapes/prefs.json, else "
                   "~/.local/share/railshapes/prefs.json, whose folders are made)")
        ->check(NotEmpty("a file name"))
        ->option_text("FILE");
    cli.add_option("--assets", options.assets, "The assets folder (default: the game's own)")
        ->check(NotEmpty("a folder name"))
        ->option_text("DIR");
    cli.add_option("--script", options.script, "Scripted input, one command a line")
        ->check(NotEmpty("a file name"))
        ->option_text("FILE");
    cli.add_option("--report", options.report, "At exit, write a JSON report of the run")
        ->check(NotEmpty("a file name"))
        ->option_text("FILE");
    // The upper bound is 4294967295, the largest seed the 32-bit field holds; the check compares
    // in long long, where it fits.
    cli.add_option("--seed", options.seed, "Seed of the shared pseudo-random source")
        ->check(WholeNumber(0, std::numeric_limits<std::uint32_t>::max()))
        ->option_text("N");
    cli.add_option("--screenshot", options.screenshot,
                   "In a window: write the last frame shown as a PNG picture")
        ->check(NotEmpty("a file name"))
        ->option_text("FILE");
    cli.add_flag("--verbose", options.verbose,
                 "Every log row on the terminal (without it: warnings, errors and the game's own "
                 "progress lines; the console window and --report keep every row)");
    // Comes last, once every option is declared. The name given here heads the error line, as in
    // "game: --levels needs a value: N".
    return ParseCommandLine(cli, "game", argc, argv, out, err);
}

}  // namespace app
