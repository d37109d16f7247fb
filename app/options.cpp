#include "app/options.h"

#include <ostream>

#include <CLI/CLI.hpp>

namespace app {

int ParseOptions(int argc, const char* const* argv, Options& options, std::ostream& out,
                 std::ostream& err) {
    CLI::App cli{"Rail shapes: a puzzle of shapes on one-way rails.", "game"};
    cli.add_flag("--headless", options.headless, "No window, no audio device; fixed 1/60 s frames");
    cli.add_flag("--autoplay", options.autoplay,
                 "A built-in player solves each level (not in this build yet)");
    cli.add_option("--levels", options.levels, "Stop after N won levels (not in this build yet)")
        ->check(CLI::PositiveNumber)
        ->option_text("N");
    cli.add_option("--frames", options.frames, "Stop after N frames (headless default: 600)")
        ->check(CLI::NonNegativeNumber)
        ->option_text("N");
    cli.add_option("--prefs", options.prefs,
                   "The preferences file (default $XDG_DATA_HOME/railshapes/prefs.json, else "
                   "~/.local/share/railshapes/prefs.json)")
        ->option_text("FILE");
    cli.add_option("--assets", options.assets, "The assets folder (default: the game's own)")
        ->option_text("DIR");
    cli.add_option("--script", options.script, "Scripted input, one command a line")
        ->option_text("FILE");
    cli.add_option("--report", options.report, "At exit, write a JSON report of the run")
        ->option_text("FILE");
    cli.add_option("--seed", options.seed, "Seed of the shared pseudo-random source")
        ->option_text("N");
    cli.add_option("--screenshot", options.screenshot,
                   "Write a picture of the last frame (not in this build yet)")
        ->option_text("FILE");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        return kExitDone;
    } catch (const CLI::ParseError& e) {
        err << "game: " << e.what() << "\nRun with --help for more information.\n";
        return kExitUsage;
    }
    return -1;
}

}  // namespace app
