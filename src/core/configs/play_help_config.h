#pragma once

#include "src/core/configs/config_types.h"

namespace engine {
class AudioClip;
}

// What the help around a level costs and sounds like: the coins a hint takes from the player's
// money, and the soft sound of a release that moves nothing.
class PlayHelpConfig : public Core::Configs::Config {
    CONFIG_TYPE_DECLARE()
public:
    void Read(const nlohmann::json& data) override;

    int HintCost = 100;
    // A clip field as in the audio config: a WAV asset path, or empty for none.
    engine::AudioClip* blocked = nullptr;
};
