// levelcheck [--rising] [--smooth] [DIR]: checks and solves every level of the game's level list
// (DIR is the assets folder, the game's own by default). One line per level; exit 1 when any
// level is invalid, unsolvable or breaks an order rule, 3 when the only trouble is a level too
// large for the solver, 2 on a usage error.
#include <cstdio>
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
        "Each line: joints, shapes, fewest moves, the share of dead positions, a seeded random "
        "player's median moves and the difficulty figure, log10(median) + dead share.\n"
        "Exit codes: 0 every level passes, 1 a level is invalid, unsolvable or breaks "
        "--rising or --smooth, 2 a usage error, 3 otherwise a level is too large for the solver.",
        "levelcheck"};
    cli.add_flag("--rising", options.rising,
                 "Fewest moves may not fall from one level of the list to the next");
    char smooth[256];
    std::snprintf(smooth, sizeof smooth,
                  "The difficulty figure may rise at most %.2f above the level just before "
                  "(a median about 3 times as long; up to %.2f always passes) and fall at most "
                  "%.2f below the hardest level before",
                  levelcheck::kSmoothRise, levelcheck::kSmoothEasy, levelcheck::kSmoothFall);
    cli.add_flag("--smooth", options.smooth, smooth);
    cli.add_option("DIR", assets, "The assets folder (default " RS_SOURCE_ASSETS_DIR ")");
    const int parsed = app::ParseCommandLine(cli, "levelcheck", argc, argv, std::cout, std::cerr);
    if (parsed >= 0) {
        return parsed;
    }
    bool ok = false;
    const auto results = levelcheck::CheckLevels(assets, options, std::cout, ok);
    return levelcheck::ExitCode(results, ok);
}
