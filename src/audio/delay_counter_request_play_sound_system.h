#pragma once

#include <vector>

#include "ecs/systems.h"

class AudioContext;
class AudioEntity;
namespace ecs {
class Group;
}

namespace Core::Audio {

// Every frame, for each play request with DelayPlay (group: RequestPlaySound and DelayPlay):
// once the game time is at or past DelayPlay, removes DelayPlay and replaces RequestPlaySound
// with the same clip. The replace counts as an addition, so the sound listener, later in the
// same frame, plays it then.
class DelayCounterRequestPlaySoundSystem final : public ecs::IExecuteSystem {
public:
    explicit DelayCounterRequestPlaySoundSystem(AudioContext& audioContext);
    void Execute() override;

private:
    ecs::Group& _delayed;
    std::vector<AudioEntity*> _buffer;
};

}  // namespace Core::Audio
