#pragma once

#include <memory>
#include <vector>

#include "ecs/reactive_system.h"
#include "generated/audio_entity.h"

class AudioContext;

namespace Core::Audio {

// Trigger: RequestStopPlaySound added. Filter: it names a clip.
// Stops every sound channel whose source holds that clip. The request itself goes with the
// end-of-frame cleanup.
class RequestStopPlaySoundListenerSystem final : public ecs::ReactiveSystem<AudioEntity> {
public:
    explicit RequestStopPlaySoundListenerSystem(AudioContext& audioContext);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(AudioEntity& entity) override;
    void Execute(std::vector<AudioEntity*>& entities) override;

private:
    std::vector<AudioEntity*> _soundChannels;
};

}  // namespace Core::Audio
