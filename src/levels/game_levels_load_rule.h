#pragma once

#include <string>

namespace Services::GameLevelsLoadRule {

// The level template a level build copies: what a level entry names.
using LevelSchemaRef = std::string;

// Maps the player's level index to the level template to build.
class IGameLevelsLoadRule {
public:
    virtual ~IGameLevelsLoadRule() = default;
    virtual const LevelSchemaRef& GetNextLevel(int currentIndex) = 0;
};

}  // namespace Services::GameLevelsLoadRule
