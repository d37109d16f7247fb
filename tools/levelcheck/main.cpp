// levelcheck [--rising] [DIR]: checks and solves every level of the game's level list (DIR is
// the assets folder, the game's own by default). One line per level; exit 1 when any level is
// invalid or unsolvable, 3 when the only trouble is a level too large for the solver, 2 on a
// usage error.
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "app/command_line.h"
#include "tools/levelcheck/level_check.h"

#ifndef RS_SOURCE_ASSETS_DIR
#define RS_SOURCE_ASSETS_DIR "assets"
#endif

int main(int argc, char** argv) {
    levelcheck::Options options;
    std::string assets = RS_SOURCE_ASSETS_DIR;
    CLI::App cli{
        "Checks and solves every level of the game's level list; one line per level.\n"
        "Exit codes: 0 every level passes, 1 a level is invalid, unsolvable or breaks "
        "--rising, 2 a usage error, 3 otherwise a level is too large for the solver.",
        "levelcheck"};
    cli.add_flag("--rising", options.rising,
                 "Fewest moves may not fall from one level of the list to the next");
    cli.add_option("DIR", assets, "The assets folder (default " RS_SOURCE_ASSETS_DIR ")");
    const int parsed = app::ParseCommandLine(cli, "levelcheck", argc, argv, std::cout, std::cerr);
    if (parsed >= 0) {
        return parsed;
    }
    bool ok = false;
    const auto results = levelcheck::CheckLevels(assets, options, std::cout, ok);
    return levelcheck::ExitCode(results, ok);
}
