#pragma once

#include <memory>
#include <vector>

#include "ecs/reactive_system.h"
#include "generated/audio_entity.h"
#include "generated/feature.h"

class AudioContext;

namespace Core::Audio::Ambient {

// Trigger: RequestPlayAmbient added; filter: it names a clip.
// Only the first request collected in a frame plays, on the first ambient channel: stopped, then
// given the clip, the request's loop, volume and pitch (1.0 when absent), and played.
class RequestPlayAmbientListenerSystem final : public ecs::ReactiveSystem<AudioEntity> {
public:
    explicit RequestPlayAmbientListenerSystem(AudioContext& audioContext);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(AudioEntity& entity) override;
    void Execute(std::vector<AudioEntity*>& entities) override;

private:
    std::vector<AudioEntity*> _ambientChannels;
};

// Trigger: RequestStopPlayAmbient added; filter: it names a clip.
// Stops every ambient channel that holds that clip.
class RequestStopPlayAmbientListenerSystem final : public ecs::ReactiveSystem<AudioEntity> {
public:
    explicit RequestStopPlayAmbientListenerSystem(AudioContext& audioContext);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(AudioEntity& entity) override;
    void Execute(std::vector<AudioEntity*>& entities) override;

private:
    std::vector<AudioEntity*> _ambientChannels;
};

// Ambient loops: play, then stop.
class AmbientGroupSystems : public Feature {
public:
    explicit AmbientGroupSystems(AudioContext& audioContext);
};

}  // namespace Core::Audio::Ambient
