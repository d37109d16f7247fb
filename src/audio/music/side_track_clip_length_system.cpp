/*
 * Counts down the time left on the channels that carry a clip length, and asks for the main
 * track's return when it ends.
 */
#include "src/audio/music/side_track_clip_length_system.h"

#include "engine/runtime/time.h"
#include "generated/contexts.h"
#include "src/audio/music/main_track.h"
#include "src/core/configs/audio_config.h"

namespace Core::Audio::Music {

SideTrackClipLengthSystem::SideTrackClipLengthSystem(AudioContext& audioContext,
                                                     const Core::Audio::AudioConfig& audioConfig)
    : _sideTrackChannels(audioContext.GetGroup(AudioMatcher::ClipLength())),
      _mainTrackEntity(MainTrackEntity(audioContext)),
      _audioConfig(audioConfig) {}

void SideTrackClipLengthSystem::Execute() {
    const float delta = engine::Time::deltaTime();
    // The loop runs over a buffer, because removing a clip length takes the channel out of the
    // group.
    _sideTrackChannels.GetEntities(_buffer);
    for (AudioEntity* channel : _buffer) {
        const float left = channel->clipLength()->value - delta;
        // With a frame of 0.03, 0.05 left becomes 0.02 and is written back, while 0.02 left
        // becomes -0.01 and ends the countdown.
        if (left <= 0.0f) {
            RequestMainTrackFade(*_mainTrackEntity, _audioConfig.FadeOutTime(),
                                 _audioConfig.FadeOutVolume());
            channel->RemoveClipLength();
        } else {
            channel->ReplaceClipLength(left);
        }
    }
}

}  // namespace Core::Audio::Music
