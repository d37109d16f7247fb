#pragma once

#include <memory>
#include <vector>

#include "ecs/reactive_system.h"
#include "generated/audio_entity.h"

class AudioContext;

namespace Core::Audio::Music {

// Trigger: RequestPlayMainTrackMusic added; filter: none.
// When the main channel already plays the requested clip nothing happens: the theme goes on
// without a restart. Otherwise the channel is stopped and plays the clip with the request's loop
// and volume (1.0 when absent); its pitch and the channel entity's Volume stay as they are.
// Only one request a frame is expected; should several come, the last collected is served.
class RequestPlayMainTrackMusicListenerSystem final : public ecs::ReactiveSystem<AudioEntity> {
public:
    explicit RequestPlayMainTrackMusicListenerSystem(AudioContext& audioContext);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(AudioEntity& entity) override;
    void Execute(std::vector<AudioEntity*>& entities) override;

private:
    AudioEntity* _mainTrackMusicChannelEntity;
};

}  // namespace Core::Audio::Music
