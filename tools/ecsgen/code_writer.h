#pragma once

// Turns a checked catalogue into the C++ sources of the typed entity layer. The texts are complete
// and readable as they are; clang-format only evens out the layout afterwards.

#include <string>
#include <vector>

#include "catalogue.h"

namespace ecsgen {

struct GeneratedFile {
    std::string name;  // relative to the output folder: "game_entity.h"
    std::string text;
};

// Every file of the layer, in a fixed order. The names depend only on the context names and on
// whether a context has event or cleanup components (see OutputNames).
std::vector<GeneratedFile> WriteLayer(const Catalogue& catalogue);

// snake_case of a context name: "Advertisement" -> "advertisement".
std::string FileStem(const std::string& contextName);

}  // namespace ecsgen
