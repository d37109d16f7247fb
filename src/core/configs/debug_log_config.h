/*
 * Declares a config with a single flag that stays false until Read or other code sets it.
 */
#pragma once

#include "src/core/configs/config_types.h"

// Switches the data-storage diagnostics.
class DebugLogConfig : public Core::Configs::Config {
    CONFIG_TYPE_DECLARE()
public:
    bool SaveAndLoadData() const { return saveAndLoadData; }
    void Read(const nlohmann::json& data) override;

    bool saveAndLoadData = false;
};
