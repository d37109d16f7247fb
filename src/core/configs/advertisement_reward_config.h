/*
 * Carries three integers that stay zero unless Read() finds a value for them in the asset.
 */
#pragma once

#include "src/core/configs/config_types.h"

// Money rewards tied to advertisements.
class AdvertisementRewardConfig : public Core::Configs::Config {
    CONFIG_TYPE_DECLARE()
public:
    void Read(const nlohmann::json& data) override;

    int LevelCompleteMoneyReward = 0;
    int LeveleCompleteRewardMultiply = 0;
    int StoreMoneyReward = 0;
};
