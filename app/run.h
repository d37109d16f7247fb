#pragma once

#include <filesystem>

#include "app/options.h"

namespace app {

// Runs the game with parsed options and returns the exit code: 0 done, 1 a failure at run time
// (a set-up fault, or an exception logged by a behaviour), 2 a usage error (a bad script).
int Run(const Options& options);

// Where the assets are when --assets does not say: an installed copy next to the program
// (<prefix>/share/railshapes/assets), else the source tree's.
std::filesystem::path DefaultAssetsFolder();

}  // namespace app
