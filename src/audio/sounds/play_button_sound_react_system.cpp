/*
 * Answers presses of the start, complete and restart buttons by asking the audio config for the
 * button sound.
 */
#include "src/audio/sounds/play_button_sound_react_system.h"

#include "generated/contexts.h"
#include "src/core/configs/audio_config.h"

namespace Core::Audio {

PlayButtonSoundReactSystem::PlayButtonSoundReactSystem(InputContext& inputContext,
                                                       const AudioConfig& audioConfig)
    : ReactiveSystem(inputContext), _audioConfig(audioConfig) {}

std::unique_ptr<ecs::Collector> PlayButtonSoundReactSystem::GetTrigger(ecs::Context& context) {
    return std::make_unique<ecs::Collector>(
        context.GetGroup(InputMatcher::AnyOf({InputComponentsLookup::ButtonStartGame,
                                              InputComponentsLookup::ButtonCompleteGame,
                                              InputComponentsLookup::ButtonRestartGame})),
        ecs::GroupEvent::Added);
}

bool PlayButtonSoundReactSystem::Filter(InputEntity&) {
    return true;
}

void PlayButtonSoundReactSystem::Execute(std::vector<InputEntity*>& entities) {
    // The loop counts collected entities and not flags, so one entity that carries two of these
    // buttons gives one sound.
    for (std::size_t i = 0; i < entities.size(); ++i) {
        // The argument is the delay. The config is called for its effect, and nothing it may
        // return is used.
        _audioConfig.ButtonSound(0.0f);
    }
}

}  // namespace Core::Audio
