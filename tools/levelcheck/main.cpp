// levelcheck [--rising] [DIR]: checks and solves every level of the game's level list (DIR is
// the assets folder, the game's own by default). One line per level; exit 1 when any level is
// invalid or unsolvable, 2 on a usage error.
#include <cstring>
#include <iostream>

#include "tools/levelcheck/level_check.h"

#ifndef RS_SOURCE_ASSETS_DIR
#define RS_SOURCE_ASSETS_DIR "assets"
#endif

int main(int argc, char** argv) {
    levelcheck::Options options;
    std::filesystem::path assets = RS_SOURCE_ASSETS_DIR;
    bool named = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rising") == 0) {
            options.rising = true;
        } else if (std::strcmp(argv[i], "--help") == 0 || argv[i][0] == '-' || named) {
            std::cerr << "usage: levelcheck [--rising] [DIR]\n"
                         "  DIR: the assets folder (default " RS_SOURCE_ASSETS_DIR
                         ")\n"
                         "  --rising: fewest moves may not fall along the list\n";
            return std::strcmp(argv[i], "--help") == 0 ? 0 : 2;
        } else {
            assets = argv[i];
            named = true;
        }
    }
    bool ok = false;
    levelcheck::CheckLevels(assets, options, std::cout, ok);
    return ok ? 0 : 1;
}
