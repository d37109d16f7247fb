/*
 * Keeps the two switches in the preferences, with no cached copy, and turns them into mute flags
 * on the channels' sources. Setting a switch only stores it; the channels follow when Apply is
 * called afterwards.
 */
#include "src/audio/settings/audio_settings.h"

#include <string>

#include "engine/assets/preferences.h"
#include "engine/audio/audio_source.h"
#include "generated/audio_context.h"
#include "generated/audio_matcher.h"
#include "src/audio/channels.h"

namespace Core::Audio {

namespace {

bool Switch(const char* key) {
    return engine::Preferences::GetInt(key, 1) != 0;
}

void Mute(AudioContext& context, const ecs::Matcher& matcher, bool muted) {
    for (ecs::Entity* e : context.GetGroup(matcher)) {
        // A channel for which no source is found is skipped.
        if (engine::AudioSource* source = ChannelSource(*static_cast<AudioEntity*>(e))) {
            source->mute(muted);
        }
    }
}

}  // namespace

bool AudioSettings::sound() {
    return Switch(kSoundKey);
}

bool AudioSettings::music() {
    return Switch(kMusicKey);
}

void AudioSettings::sound(bool on) {
    engine::Preferences::SetInt(kSoundKey, on ? 1 : 0);
}

void AudioSettings::music(bool on) {
    engine::Preferences::SetInt(kMusicKey, on ? 1 : 0);
}

// Writes the flag for on as well as for off, so a repeated call with unchanged switches gives the
// same result.
void AudioSettings::Apply(AudioContext& context) {
    const bool soundOff = !sound();
    Mute(context, AudioMatcher::SoundChannel(), soundOff);
    Mute(context, AudioMatcher::AmbientChannel(), soundOff);
    Mute(context, AudioMatcher::MusicChannel(), !music());
}

}  // namespace Core::Audio
