/*
 * Plays sound requests on a pool of channels used in rotation, with the next position kept on the
 * listener entity. Requests that get past the filter are destroyed, whether they were played or
 * not.
 */
#include "src/audio/sounds/request_play_sound_listener_system.h"

#include "engine/audio/audio_source.h"
#include "generated/contexts.h"
#include "src/audio/channels.h"

namespace Core::Audio {

RequestPlaySoundListenerSystem::RequestPlaySoundListenerSystem(AudioContext& audioContext)
    : ReactiveSystem(audioContext),
      _listener(ListenerEntity(audioContext)),
      _soundChannels(ChannelsInCreationOrder(audioContext, AudioMatcher::SoundChannel())) {}

std::unique_ptr<ecs::Collector> RequestPlaySoundListenerSystem::GetTrigger(ecs::Context& context) {
    return std::make_unique<ecs::Collector>(context.GetGroup(AudioMatcher::RequestPlaySound()),
                                            ecs::GroupEvent::Added);
}

// A request that still carries a delay is neither played nor destroyed here.
bool RequestPlaySoundListenerSystem::Filter(AudioEntity& entity) {
    return entity.hasRequestPlaySound() && !entity.hasDelayPlay();
}

void RequestPlaySoundListenerSystem::Execute(std::vector<AudioEntity*>& entities) {
    const int count = static_cast<int>(_soundChannels.size());
    for (AudioEntity* request : entities) {
        engine::AudioClip* clip = request->requestPlaySound()->value;
        if (clip != nullptr && count > 0) {
            int n = _listener->soundChannelIndex()->value;
            // This index counts from 0, unlike the side tracks' index, which counts from 1. With
            // four channels the valid values are 0 to 3.
            if (n < 0 || n >= count) {
                n = 0;  // only this system moves the index; keep a stray value inside the pool
            }
            engine::AudioSource& source =
                *_soundChannels[static_cast<std::size_t>(n)]->soundChannel()->value;
            // The rotation does not look for a free channel, so a sound still playing in this
            // position is cut off.
            if (source.isPlaying()) {
                source.Stop();
            }
            source.clip(clip);
            // Loop, volume and pitch are set each time, since the source is reused and still has
            // the values of an earlier sound.
            source.loop(request->isLoop());
            source.volume(VolumeOrDefault(*request));
            source.pitch(PitchOrDefault(*request));
            source.Play();
            _listener->ReplaceSoundChannelIndex(n + 1 >= count ? 0 : n + 1);
        }
        // Comes last because the clip and the settings are read from the request above.
        request->Destroy();
    }
}

}  // namespace Core::Audio
