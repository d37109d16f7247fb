#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "tools/levelgen/level_design.h"

namespace levelgen {

// The level as a prefab file of the game: a root with the level schema, a floor to release
// the pointer on, the joints with their rail drawers, the finishes with their slots, arrows on
// the rails that run one way, the shape templates (inactive) and the victory particles.
nlohmann::ordered_json LevelPrefab(const Design& design);

// "FirstMove" -> "First Move".
std::string DisplayName(const std::string& name);

}  // namespace levelgen
