#pragma once

#include "src/core/configs/config_types.h"

namespace engine {
class AudioClip;
}

namespace Core::Audio {

// Clips and fade settings of the game's sound. A clip field names a WAV asset ("path" or
// {"asset": "path"}); an empty or null field is no clip. A named clip that cannot be loaded fails
// the catalogue's load.
class AudioConfig : public Core::Configs::Config {
    CONFIG_TYPE_DECLARE()
public:
    static constexpr const char* AudioListenerObjectName = "[AudioChannels]";
    static constexpr const char* SoundChannelsObjectName = "-sounds";
    static constexpr const char* MusicChannelsObjectName = "-music";
    static constexpr const char* AmbientChannelObjectName = "-ambient";
    static constexpr int SoundChannelsCount = 16;
    static constexpr int MusicChannelsCount = 4;
    static constexpr int AmbientChannelsCount = 1;

    // A clip with the way it is to be played.
    struct SoundClip {
        engine::AudioClip* clip = nullptr;
        float volume = 1.0f;  // 0 to 1
        float pitch = 1.0f;   // -3 to 3
        bool loop = false;
    };

    void Read(const nlohmann::json& data) override;

    // Requests the button sound after max(0, delay) seconds.
    void ButtonSound(float delay) const;
    // Requests `soundClip` in the shared contexts; a delay above 0 makes it wait that long.
    static void CreateSound(const SoundClip& soundClip, float delayPlay);

    engine::AudioClip* MainThemeMusic() const { return mainThemeMusic; }
    float FadeInTime() const { return fadeInTime; }
    float FadeInVolume() const { return fadeInVolume; }
    float FadeOutTime() const { return fadeOutTime; }
    float FadeOutVolume() const { return fadeOutVolume; }
    engine::AudioClip* WinMusic() const { return winMusic; }
    engine::AudioClip* FailMusic() const { return failMusic; }
    engine::AudioClip* FinishBad() const { return finishBad; }
    engine::AudioClip* FinishGood() const { return finishGood; }
    engine::AudioClip* Go() const { return go; }

    SoundClip buttonSound;
    engine::AudioClip* mainThemeMusic = nullptr;
    float fadeInTime = 0.0f;
    float fadeInVolume = 1.0f;
    float fadeOutTime = 0.0f;
    float fadeOutVolume = 1.0f;
    engine::AudioClip* winMusic = nullptr;
    engine::AudioClip* failMusic = nullptr;
    engine::AudioClip* finishBad = nullptr;
    engine::AudioClip* finishGood = nullptr;
    engine::AudioClip* go = nullptr;
};

}  // namespace Core::Audio
