#pragma once

#include <memory>
#include <vector>

#include "ecs/reactive_system.h"
#include "ecs/systems.h"
#include "generated/feature.h"
#include "generated/input_entity.h"

class AudioContext;
class Contexts;
class InputContext;

namespace Core::Audio {

// The sound and music switches of the settings screen, applied at start and on every switch.
class AudioSettingsSystems : public Feature {
public:
    explicit AudioSettingsSystems(Contexts& contexts);
};

// Initialise: the switches as stored, on the pool the audio group built.
class ApplyAudioSettingsSystem : public ecs::IInitializeSystem {
public:
    explicit ApplyAudioSettingsSystem(AudioContext& audioContext);
    void Initialize() override;

private:
    AudioContext& _audioContext;
};

// Trigger: ButtonSwitchSound or ButtonSwitchMusic added (Input context). Each press turns its
// switch over, stores it and applies it; two presses in one frame cancel out.
class ButtonSwitchAudioReactSystem : public ecs::ReactiveSystem<InputEntity> {
public:
    ButtonSwitchAudioReactSystem(InputContext& inputContext, AudioContext& audioContext);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(InputEntity&) override { return true; }
    void Execute(std::vector<InputEntity*>& entities) override;

private:
    AudioContext& _audioContext;
};

}  // namespace Core::Audio
