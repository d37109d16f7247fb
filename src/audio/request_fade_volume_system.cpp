/*
 * Turns a fade request on a channel into a running fade, stored as a volume step and a target. The
 * volume itself is not changed here.
 */
#include "src/audio/request_fade_volume_system.h"

#include "engine/runtime/time.h"
#include "generated/contexts.h"
#include "src/audio/channels.h"

namespace Core::Audio {

RequestFadeVolumeSystem::RequestFadeVolumeSystem(AudioContext& audioContext)
    : ReactiveSystem(audioContext) {}

std::unique_ptr<ecs::Collector> RequestFadeVolumeSystem::GetTrigger(ecs::Context& context) {
    return std::make_unique<ecs::Collector>(context.GetGroup(AudioMatcher::RequestFadeVolume()),
                                            ecs::GroupEvent::Added);
}

bool RequestFadeVolumeSystem::Filter(AudioEntity& entity) {
    return entity.hasRequestFadeVolume();
}

void RequestFadeVolumeSystem::Execute(std::vector<AudioEntity*>& entities) {
    for (AudioEntity* channel : entities) {
        const float target = channel->requestFadeVolume()->value;
        const float time = channel->requestFadeVolume()->fadeTime;
        // The step is signed, so a fade down is negative. From 1.0 to 0.2 over 2 seconds, with a
        // frame of 0.02, it is -0.8 * 0.02 / 2 = -0.008.
        float step = target - VolumeOrDefault(*channel);
        if (time != 0.0f) {
            step = step * engine::Time::deltaTime() / time;
        }
        channel->ReplaceFadeVolume(step, target);
        channel->RemoveRequestFadeVolume();
    }
}

}  // namespace Core::Audio
