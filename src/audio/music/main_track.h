#pragma once

class AudioContext;
class AudioEntity;

namespace Core::Audio::Music {

// The music channel that carries the main track.
AudioEntity* MainTrackEntity(AudioContext& audioContext);

// Asks for a fade of the main track. The channel holds one pending request: when a side track
// starts in the frame another one's countdown ends (or two end together), the later request
// replaces the earlier one and is the one served.
void RequestMainTrackFade(AudioEntity& mainTrack, float fadeTime, float volume);

}  // namespace Core::Audio::Music
