#pragma once

#include "src/core/configs/config_types.h"

// General game settings.
class GameConfig : public Core::Configs::Config {
    CONFIG_TYPE_DECLARE()
public:
    // Preferences key of the stored player record.
    static constexpr const char* PlayerDataKey = "playerData";
};
