#pragma once

#include <string>

#include "src/levels/game_levels_load_rule.h"

namespace Core::GameLevels {

class LevelSchema;
struct GameLevel;

// Level templates as level entries name them.
struct LevelTemplates {
    // The template's level schema, or null with the reason in `fault` (the asset does not load,
    // or its root carries no LevelSchema).
    static const LevelSchema* Find(const Services::GameLevelsLoadRule::LevelSchemaRef& ref,
                                   std::string& fault);
    // How messages name the level: its name and where it comes from.
    static std::string Describe(const Services::GameLevelsLoadRule::LevelSchemaRef& ref);
    // Whether the game can build the level of a list entry: the entry names a template, which
    // loads, carries a LevelSchema and reads as a level the game can run (ReadLevel). False with
    // the reason in `fault`.
    static bool CanBuild(const GameLevel& entry, std::string& fault);
};

}  // namespace Core::GameLevels
