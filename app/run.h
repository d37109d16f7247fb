#pragma once

#include <cstdint>
#include <filesystem>

#include "app/options.h"

namespace app {

// Runs the game with parsed options and returns the exit code: 0 done, 1 a failure at run time
// (a set-up fault, or an exception logged by a behaviour), 2 a usage error (a bad script).
int Run(const Options& options);

// The seed of the shared random source: --seed when given; else 0 for a headless run, which
// repeats, and the clock for a run in a window, which differs from launch to launch.
std::uint32_t SeedFor(const Options& options, bool headless);

// Where the assets are when --assets does not say: an installed copy next to the program
// (<prefix>/share/railshapes/assets), else the source tree's.
std::filesystem::path DefaultAssetsFolder();

}  // namespace app
