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

// Trigger: RequestStopPlayMainTrackMusic added; filter: it names a clip.
// Stops the main channel when it holds that clip.
class RequestStopPlayMainTrackMusicListenerSystem final : public ecs::ReactiveSystem<AudioEntity> {
public:
    explicit RequestStopPlayMainTrackMusicListenerSystem(AudioContext& audioContext);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(AudioEntity& entity) override;
    void Execute(std::vector<AudioEntity*>& entities) override;

private:
    AudioEntity* _mainTrackMusicChannelEntity;
};

// Trigger: RequestStopPlaySideTrackMusic added; filter: it names a clip.
// Stops every side channel that holds that clip. A stopped side track has ended early: its
// pending ClipLength goes, and the main track is asked to fade back (fadeOutTime,
// fadeOutVolume) now, as it would have been when the countdown ran out, rather than staying
// faded down.
class RequestStopPlaySideTrackMusicListenerSystem final : public ecs::ReactiveSystem<AudioEntity> {
public:
    RequestStopPlaySideTrackMusicListenerSystem(AudioContext& audioContext,
                                                const Core::Audio::AudioConfig& audioConfig);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(AudioEntity& entity) override;
    void Execute(std::vector<AudioEntity*>& entities) override;

private:
    AudioEntity* _mainTrackEntity;
    std::vector<AudioEntity*> _sideTrackChannels;
    const Core::Audio::AudioConfig& _audioConfig;
};

}  // namespace Core::Audio::Music
