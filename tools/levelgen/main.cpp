// levelgen: writes the shipped levels. The first levels are written by hand in level_plan.cpp,
// the later ones are searched for with the game's own solver; each is checked before it is
// written.
#include <cstdio>
#include <exception>
#include <string>

#include "tools/levelgen/level_plan.h"
#include "tools/levelgen/level_search.h"

int main(int argc, char** argv) {
    try {
        const auto levels = levelgen::PlanLevels();
        int i = 0;
        for (const auto& level : levels) {
            std::printf("%2d %-12s joints %2zu shapes %zu moves %2d%s\n", ++i, level.name.c_str(),
                        level.joints.size(), level.shapes.size(), levelgen::FewestMoves(level),
                        level.reusable ? " reusable" : "");
        }
        (void)argc;
        (void)argv;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "levelgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
