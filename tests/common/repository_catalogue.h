#pragma once

// The repository's component catalogue, loaded as the build loads it: the context files in the
// order of the Contexts holder's fields (the order catalogue/CMakeLists.txt gives ecsgen).
// For the programs that link ecsgen_core and define CATALOGUE_DIR.

#include <filesystem>
#include <string>
#include <vector>

#include "catalogue.h"

namespace rs_test {

inline ecsgen::Catalogue LoadRepositoryCatalogue() {
    const std::filesystem::path dir = CATALOGUE_DIR;
    std::vector<std::filesystem::path> contexts;
    for (const char* name :
         {"advertisement", "analytic", "audio", "game", "input", "level", "state", "ui"}) {
        contexts.push_back(dir / (std::string(name) + ".json"));
    }
    return ecsgen::LoadCatalogue(dir / "types.json", contexts);
}

}  // namespace rs_test
