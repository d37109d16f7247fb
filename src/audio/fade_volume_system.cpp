/*
 * Moves the volume of fading channels one step per frame, so a fade's length depends on the frame
 * rate.
 */
#include "src/audio/fade_volume_system.h"

#include "engine/audio/audio_source.h"
#include "generated/contexts.h"
#include "src/audio/channels.h"

namespace Core::Audio {

FadeVolumeSystem::FadeVolumeSystem(AudioContext& audioContext)
    : _fading(audioContext.GetGroup(AudioMatcher::FadeVolume())) {}

void FadeVolumeSystem::Execute() {
    _fading.GetEntities(_buffer);
    for (AudioEntity* channel : _buffer) {
        const float step = channel->fadeVolume()->step;
        const float target = channel->fadeVolume()->value;
        float v = VolumeOrDefault(*channel) + step;
        const float s = step >= 0.0f ? 1.0f : -1.0f;
        // The sign lets one test serve both directions. From 0.9 with step -0.3 and target 0.7, v
        // is 0.6; (0.6 - 0.7) * -1 is positive, so the fade ends at 0.7.
        if ((v - target) * s >= 0.0f) {
            channel->RemoveFadeVolume();
            v = target;
        }
        if (engine::AudioSource* source = ChannelSource(*channel)) {
            source->volume(v);
        }
        channel->ReplaceVolume(v);
    }
}

}  // namespace Core::Audio
