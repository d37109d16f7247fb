#pragma once

#include <vector>

#include "tools/levelgen/level_design.h"

namespace levelgen {

// The shipped levels in play order: the first ones written by hand, each bringing one idea,
// the later ones searched for, harder and harder.
std::vector<Design> PlanLevels();

}  // namespace levelgen
