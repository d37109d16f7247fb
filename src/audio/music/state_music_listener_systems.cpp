/*
 * Turns application states into music requests. The shared base builds the trigger from a
 * component index that each derived class passes in. The systems watch the state context but
 * create their request entities in the audio context, and they touch no audio source themselves:
 * the listeners for play requests do that.
 */
#include "src/audio/music/state_music_listener_systems.h"

#include "generated/contexts.h"
#include "src/core/configs/audio_config.h"

namespace Core::Audio::Music {

StateMusicListenerSystem::StateMusicListenerSystem(AudioContext& audioContext,
                                                   ecs::Context& stateContext,
                                                   const Core::Audio::AudioConfig& audioConfig,
                                                   int stateIndex)
    : ReactiveSystem(stateContext),
      _audioContext(audioContext),
      _audioConfig(audioConfig),
      _stateIndex(stateIndex) {}

std::unique_ptr<ecs::Collector> StateMusicListenerSystem::GetTrigger(ecs::Context& context) {
    // _stateIndex is set after the ReactiveSystem base has been constructed, so this must not be
    // needed while that base's constructor runs.
    return std::make_unique<ecs::Collector>(context.GetGroup(StateMatcher::AllOf({_stateIndex})),
                                            ecs::GroupEvent::Added);
}

PlayMainTrackOnMainMenuListenerSystem::PlayMainTrackOnMainMenuListenerSystem(
    AudioContext& audioContext, ecs::Context& stateContext,
    const Core::Audio::AudioConfig& audioConfig)
    : StateMusicListenerSystem(audioContext, stateContext, audioConfig,
                               StateComponentsLookup::MainMenu) {}

void PlayMainTrackOnMainMenuListenerSystem::Execute(std::vector<StateEntity*>&) {
    AudioEntity& request = *_audioContext.CreateEntity();
    request.isLoop(true);
    request.AddVolume(1.0f);
    // Added last, so the loop flag and the volume are already on the entity when it enters the
    // group that the main track player watches.
    request.AddRequestPlayMainTrackMusic(_audioConfig.MainThemeMusic());
}

PlayMusicWinListenerSystem::PlayMusicWinListenerSystem(AudioContext& audioContext,
                                                       ecs::Context& stateContext,
                                                       const Core::Audio::AudioConfig& audioConfig)
    : StateMusicListenerSystem(audioContext, stateContext, audioConfig,
                               StateComponentsLookup::Victory) {}

void PlayMusicWinListenerSystem::Execute(std::vector<StateEntity*>&) {
    // No volume is set, so the player falls back to its default, and it plays side tracks without
    // looping whatever the request says.
    _audioContext.CreateEntity()->AddRequestPlaySideTrackMusic(_audioConfig.WinMusic());
}

PlayMusicFailListenerSystem::PlayMusicFailListenerSystem(
    AudioContext& audioContext, ecs::Context& stateContext,
    const Core::Audio::AudioConfig& audioConfig)
    : StateMusicListenerSystem(audioContext, stateContext, audioConfig,
                               StateComponentsLookup::Defeat) {}

void PlayMusicFailListenerSystem::Execute(std::vector<StateEntity*>&) {
    // The clip is not checked here. Should the config give none, the request is still created, and
    // the player then only silences the next side channel.
    _audioContext.CreateEntity()->AddRequestPlaySideTrackMusic(_audioConfig.FailMusic());
}

}  // namespace Core::Audio::Music
