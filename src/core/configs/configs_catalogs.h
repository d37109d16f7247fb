/*
 * Defines two catalogues that own their configs through fields typed as the common base. The JSON
 * reader and the index reach those fields through ConfigFields(), so the concrete type is enforced
 * there and not by the field itself. A new config needs a field here and an entry in that list, or
 * assets cannot fill it.
 */
#pragma once

#include <memory>

#include "src/core/configs/adapters_configs.h"
#include "src/core/configs/advertisement_reward_config.h"
#include "src/core/configs/audio_config.h"
#include "src/core/configs/configs_catalog.h"
#include "src/core/configs/debug_log_config.h"
#include "src/core/configs/game_config.h"
#include "src/core/configs/game_levels_config.h"
#include "src/core/configs/play_help_config.h"

// The game's own configs.
class GameConfigsCatalog : public Core::Configs::ConfigsCatalog {
    CATALOG_TYPE_DECLARE()
protected:
    std::vector<ConfigField> ConfigFields() override;

private:
    std::unique_ptr<Core::Configs::Config> advertisementRewardConfig;
    std::unique_ptr<Core::Configs::Config> audioConfig;
    std::unique_ptr<Core::Configs::Config> gameConfig;
    std::unique_ptr<Core::Configs::Config> gameLevelsConfig;
    std::unique_ptr<Core::Configs::Config> debugLogConfig;
    std::unique_ptr<Core::Configs::Config> playHelpConfig;
};

namespace Adapters {

// Configs of the service adapters.
class AdaptersConfigsCatalog : public Core::Configs::ConfigsCatalog {
    CATALOG_TYPE_DECLARE()
protected:
    std::vector<ConfigField> ConfigFields() override;

private:
    // Null when the asset leaves it out; otherwise an object of a type derived from
    // AdvertisementConfig.
    std::unique_ptr<Core::Configs::Config> advertisementConfig;
    std::unique_ptr<Core::Configs::Config> analyticsConfig;
};

}  // namespace Adapters
