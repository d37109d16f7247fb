#pragma once

#include <string>

#include "src/levels/game_levels_load_rule.h"

namespace Core::GameLevels {

class LevelSchema;

// Level templates as level entries name them.
struct LevelTemplates {
    // The template's level schema, or null with the reason in `fault` (the asset does not load,
    // or its root carries no LevelSchema).
    static const LevelSchema* Find(const Services::GameLevelsLoadRule::LevelSchemaRef& ref,
                                   std::string& fault);
    // How messages name the level: its name and where it comes from.
    static std::string Describe(const Services::GameLevelsLoadRule::LevelSchemaRef& ref);
};

}  // namespace Core::GameLevels
