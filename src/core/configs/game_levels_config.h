#pragma once

#include <string>
#include <vector>

#include "src/core/configs/config_types.h"

namespace Core::GameLevels {

// One entry of the level list. The level template is named by its asset path.
struct GameLevel {
    std::string levelSchema;
    bool reusable = false;

    // The template's asset path; throws when the entry names none.
    const std::string& LevelSchema() const;
    bool Reusable() const { return reusable; }
};

}  // namespace Core::GameLevels

// The levels in play order.
class GameLevelsConfig : public Core::Configs::Config {
    CONFIG_TYPE_DECLARE()
public:
    const std::vector<Core::GameLevels::GameLevel>& GameLevels() const { return gameLevels; }
    void Read(const nlohmann::json& data) override;

    std::vector<Core::GameLevels::GameLevel> gameLevels;
};
