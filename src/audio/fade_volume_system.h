#pragma once

#include <vector>

#include "ecs/systems.h"

class AudioContext;
class AudioEntity;
namespace ecs {
class Group;
}

namespace Core::Audio {

// Every frame, for each channel with FadeVolume: v := Volume + step. When v has reached or passed
// the target (in the step's direction) the fade is over: FadeVolume goes and v := target exactly.
// The channel's source and its Volume take v.
class FadeVolumeSystem final : public ecs::IExecuteSystem {
public:
    explicit FadeVolumeSystem(AudioContext& audioContext);
    void Execute() override;

private:
    ecs::Group& _fading;
    std::vector<AudioEntity*> _buffer;
};

}  // namespace Core::Audio
