#pragma once

#include <string>

#include "src/core/configs/config_types.h"

namespace Core::Audio {

// Clips and fade settings. Clips are named by their asset paths; an empty path is no clip.
class AudioConfig : public Core::Configs::Config {
    CONFIG_TYPE_DECLARE()
public:
    void Read(const nlohmann::json& data) override;

    const std::string& MainThemeMusic() const { return mainThemeMusic; }
    float FadeInTime() const { return fadeInTime; }
    float FadeInVolume() const { return fadeInVolume; }
    float FadeOutTime() const { return fadeOutTime; }
    float FadeOutVolume() const { return fadeOutVolume; }
    const std::string& WinMusic() const { return winMusic; }
    const std::string& FailMusic() const { return failMusic; }
    const std::string& FinishBad() const { return finishBad; }
    const std::string& FinishGood() const { return finishGood; }
    const std::string& Go() const { return go; }

    std::string buttonSound;
    std::string mainThemeMusic;
    float fadeInTime = 0.0f;
    float fadeInVolume = 1.0f;
    float fadeOutTime = 0.0f;
    float fadeOutVolume = 1.0f;
    std::string winMusic;
    std::string failMusic;
    std::string finishBad;
    std::string finishGood;
    std::string go;
};

}  // namespace Core::Audio
