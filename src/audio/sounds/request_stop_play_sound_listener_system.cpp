/*
 * Stops sounds by clip: each accepted request is compared with the sound channels gathered in the
 * constructor. That list is not refreshed later, so the channel entities must exist before this
 * system is built.
 */
#include "src/audio/sounds/request_stop_play_sound_listener_system.h"

#include "engine/audio/audio_source.h"
#include "generated/contexts.h"
#include "src/audio/channels.h"

namespace Core::Audio {

RequestStopPlaySoundListenerSystem::RequestStopPlaySoundListenerSystem(AudioContext& audioContext)
    : ReactiveSystem(audioContext),
      _soundChannels(ChannelsInCreationOrder(audioContext, AudioMatcher::SoundChannel())) {}

std::unique_ptr<ecs::Collector> RequestStopPlaySoundListenerSystem::GetTrigger(
    ecs::Context& context) {
    return std::make_unique<ecs::Collector>(context.GetGroup(AudioMatcher::RequestStopPlaySound()),
                                            ecs::GroupEvent::Added);
}

bool RequestStopPlaySoundListenerSystem::Filter(AudioEntity& entity) {
    // A null clip must not pass, since it would compare equal to a channel source that holds no
    // clip.
    return entity.hasRequestStopPlaySound() && entity.requestStopPlaySound()->value != nullptr;
}

void RequestStopPlaySoundListenerSystem::Execute(std::vector<AudioEntity*>& entities) {
    for (AudioEntity* request : entities) {
        const engine::AudioClip* clip = request->requestStopPlaySound()->value;
        for (AudioEntity* channel : _soundChannels) {
            engine::AudioSource& source = *channel->soundChannel()->value;
            // The loop goes on after a match: a clip started twice can sit on two channels, and
            // both stop.
            if (source.clip() == clip) {
                source.Stop();
            }
        }
    }
}

}  // namespace Core::Audio
