#pragma once

#include <memory>
#include <vector>

#include "ecs/reactive_system.h"
#include "generated/audio_entity.h"

class AudioContext;

namespace Core::Audio {

// Trigger: RequestPlaySound added. Filter: the request has no DelayPlay (a delayed one waits, and
// its delay counter replaces the request when it is due).
// Each request, in collection order, plays on the sound channel named by SoundChannelIndex, in
// strict rotation over the 16 channels: the pool is never searched for an idle one, so a 17th
// sound cuts the oldest. The channel is stopped, given the request's clip, loop, volume and pitch
// (1.0 when absent), and played; the index moves on. A request without a clip uses no channel.
// Every served request is destroyed here, not by the end-of-frame cleanup.
class RequestPlaySoundListenerSystem final : public ecs::ReactiveSystem<AudioEntity> {
public:
    explicit RequestPlaySoundListenerSystem(AudioContext& audioContext);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(AudioEntity& entity) override;
    void Execute(std::vector<AudioEntity*>& entities) override;

private:
    AudioEntity* _listener;
    std::vector<AudioEntity*> _soundChannels;  // in creation order
};

}  // namespace Core::Audio
