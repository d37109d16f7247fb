/*
 * Brings the channels in line with the stored switches, once at start and again after each batch
 * of presses. The preferences are the only lasting state: the reactive system flips local copies,
 * writes back what changed and has the settings applied.
 */
#include "src/audio/settings/audio_settings_systems.h"

#include "generated/contexts.h"
#include "src/audio/settings/audio_settings.h"

namespace Core::Audio {

AudioSettingsSystems::AudioSettingsSystems(Contexts& contexts) : Feature("AudioSettingsSystems") {
    Add(std::make_unique<ApplyAudioSettingsSystem>(contexts.audio));
    Add(std::make_unique<ButtonSwitchAudioReactSystem>(contexts.input, contexts.audio));
}

ApplyAudioSettingsSystem::ApplyAudioSettingsSystem(AudioContext& audioContext)
    : _audioContext(audioContext) {}

// Reaches only the channels that exist at this moment, so the pool has to be built before this
// runs.
void ApplyAudioSettingsSystem::Initialize() {
    AudioSettings::Apply(_audioContext);
}

ButtonSwitchAudioReactSystem::ButtonSwitchAudioReactSystem(InputContext& inputContext,
                                                           AudioContext& audioContext)
    : ecs::ReactiveSystem<InputEntity>(inputContext), _audioContext(audioContext) {}

std::unique_ptr<ecs::Collector> ButtonSwitchAudioReactSystem::GetTrigger(ecs::Context& context) {
    return std::make_unique<ecs::Collector>(
        context.GetGroup(InputMatcher::AnyOf(
            {InputComponentsLookup::ButtonSwitchSound, InputComponentsLookup::ButtonSwitchMusic})),
        ecs::GroupEvent::Added);
}

void ButtonSwitchAudioReactSystem::Execute(std::vector<InputEntity*>& entities) {
    bool sound = AudioSettings::sound();
    bool music = AudioSettings::music();
    const bool soundBefore = sound;
    const bool musicBefore = music;
    // Each press works on the result of the one before. With sound on, three presses give off, on,
    // off, and a single write follows.
    for (InputEntity* press : entities) {
        sound = press->isButtonSwitchSound() ? !sound : sound;
        music = press->isButtonSwitchMusic() ? !music : music;
    }
    if (sound != soundBefore) {
        AudioSettings::sound(sound);
    }
    if (music != musicBefore) {
        AudioSettings::music(music);
    }
    // Has to follow the writes, because Apply reads the switches from the preferences again.
    AudioSettings::Apply(_audioContext);
}

}  // namespace Core::Audio
