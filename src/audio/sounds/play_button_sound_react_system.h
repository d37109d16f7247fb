#pragma once

#include <memory>
#include <vector>

#include "ecs/reactive_system.h"
#include "generated/input_entity.h"

class InputContext;

namespace Core::Audio {

class AudioConfig;

// Trigger: an Input entity gains ButtonStartGame, ButtonCompleteGame or ButtonRestartGame. Filter:
// none. One button sound, without delay, for each press. Other buttons make no sound.
class PlayButtonSoundReactSystem final : public ecs::ReactiveSystem<InputEntity> {
public:
    PlayButtonSoundReactSystem(InputContext& inputContext, const AudioConfig& audioConfig);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(InputEntity& entity) override;
    void Execute(std::vector<InputEntity*>& entities) override;

private:
    const AudioConfig& _audioConfig;
};

}  // namespace Core::Audio
