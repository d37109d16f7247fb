#pragma once

#include <memory>
#include <vector>

#include "ecs/reactive_system.h"
#include "generated/state_entity.h"

class AudioContext;

namespace Core::Audio {
class AudioConfig;
}

namespace Core::Audio::Music {

// The music that application states start. Trigger: a State entity gains the state's transition
// flag; filter: none. However many entities were collected, one request a frame:
//   PlayMainTrackOnMainMenuListenerSystem, on MainMenu: Loop, Volume 1.0 and
//     RequestPlayMainTrackMusic = mainThemeMusic;
//   PlayMusicWinListenerSystem, on Victory: RequestPlaySideTrackMusic = winMusic;
//   PlayMusicFailListenerSystem, on Defeat: RequestPlaySideTrackMusic = failMusic.
class StateMusicListenerSystem : public ecs::ReactiveSystem<StateEntity> {
protected:
    StateMusicListenerSystem(AudioContext& audioContext, ecs::Context& stateContext,
                             const Core::Audio::AudioConfig& audioConfig, int stateIndex);

    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(StateEntity&) override { return true; }

    AudioContext& _audioContext;
    const Core::Audio::AudioConfig& _audioConfig;

private:
    int _stateIndex;
};

class PlayMainTrackOnMainMenuListenerSystem final : public StateMusicListenerSystem {
public:
    PlayMainTrackOnMainMenuListenerSystem(AudioContext& audioContext, ecs::Context& stateContext,
                                          const Core::Audio::AudioConfig& audioConfig);

protected:
    void Execute(std::vector<StateEntity*>& entities) override;
};

class PlayMusicWinListenerSystem final : public StateMusicListenerSystem {
public:
    PlayMusicWinListenerSystem(AudioContext& audioContext, ecs::Context& stateContext,
                               const Core::Audio::AudioConfig& audioConfig);

protected:
    void Execute(std::vector<StateEntity*>& entities) override;
};

class PlayMusicFailListenerSystem final : public StateMusicListenerSystem {
public:
    PlayMusicFailListenerSystem(AudioContext& audioContext, ecs::Context& stateContext,
                                const Core::Audio::AudioConfig& audioConfig);

protected:
    void Execute(std::vector<StateEntity*>& entities) override;
};

}  // namespace Core::Audio::Music
