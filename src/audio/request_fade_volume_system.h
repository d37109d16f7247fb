#pragma once

#include <memory>
#include <vector>

#include "ecs/reactive_system.h"
#include "generated/audio_entity.h"

class AudioContext;

namespace Core::Audio {

// Trigger: RequestFadeVolume added (or replaced: a second request in one frame replaces the
// first, and the later one is served). For each channel: step := target - Volume, spread over
// the fade time at this frame's rate (step x delta time / fade time, in that order; a fade time
// of 0 takes one step); FadeVolume := {step, target}, superseding a running fade; the request
// goes. It runs after FadeVolumeSystem, so a fade asked for in frame F starts stepping in F+2.
class RequestFadeVolumeSystem final : public ecs::ReactiveSystem<AudioEntity> {
public:
    explicit RequestFadeVolumeSystem(AudioContext& audioContext);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(AudioEntity& entity) override;
    void Execute(std::vector<AudioEntity*>& entities) override;
};

}  // namespace Core::Audio
