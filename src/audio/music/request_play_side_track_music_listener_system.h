#pragma once

#include <memory>
#include <vector>

#include "ecs/reactive_system.h"
#include "generated/audio_entity.h"

class AudioContext;

namespace Core::Audio {
class AudioConfig;
}

namespace Core::Audio::Music {

// Trigger: RequestPlaySideTrackMusic added; filter: none. For each request in order:
//   n := SideMusicChannelIndex (1..3); the n-th side channel is stopped if it plays;
//   without a clip that is all (the index stays, no fade);
//   otherwise it plays the clip once at the request's volume (1.0 when absent), its ClipLength
//   becomes the clip's length, the index moves on (3 wraps to 1) and the main track is asked to
//   fade down (fadeInTime, fadeInVolume).
class RequestPlaySideTrackMusicListenerSystem final : public ecs::ReactiveSystem<AudioEntity> {
public:
    RequestPlaySideTrackMusicListenerSystem(AudioContext& audioContext,
                                            const Core::Audio::AudioConfig& audioConfig);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(AudioEntity& entity) override;
    void Execute(std::vector<AudioEntity*>& entities) override;

private:
    AudioEntity* _listener;
    AudioEntity* _mainTrackEntity;
    std::vector<AudioEntity*> _sideTrackChannels;  // in creation order
    const Core::Audio::AudioConfig& _audioConfig;
};

}  // namespace Core::Audio::Music
