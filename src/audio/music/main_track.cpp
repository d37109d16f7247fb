/*
 * Finds the one music channel flagged as the main track and puts fade requests on it, where they
 * trigger the system that starts volume fades.
 */
#include "src/audio/music/main_track.h"

#include "generated/contexts.h"

namespace Core::Audio::Music {

AudioEntity* MainTrackEntity(AudioContext& audioContext) {
    return static_cast<AudioEntity*>(
        audioContext
            .GetGroup(AudioMatcher::AllOf(
                {AudioComponentsLookup::MusicChannel, AudioComponentsLookup::MainTrackMusic}))
            .GetSingleEntity());
}

void RequestMainTrackFade(AudioEntity& mainTrack, float fadeTime, float volume) {
    mainTrack.ReplaceRequestFadeVolume(fadeTime, volume);
}

}  // namespace Core::Audio::Music
