#pragma once

#include <vector>

#include "ecs/systems.h"

class AudioContext;
class AudioEntity;
namespace ecs {
class Group;
}

namespace Core::Audio {
class AudioConfig;
}

namespace Core::Audio::Music {

// Every frame, for each side channel with ClipLength: the time left shrinks by the frame's
// (scaled) delta time; at or below 0 the main track is asked to fade back (fadeOutTime,
// fadeOutVolume) and ClipLength goes. The countdown uses the clip's nominal length and does not
// ask the source; every side track that runs out asks for the fade, even while another plays.
class SideTrackClipLengthSystem final : public ecs::IExecuteSystem {
public:
    SideTrackClipLengthSystem(AudioContext& audioContext,
                              const Core::Audio::AudioConfig& audioConfig);
    void Execute() override;

private:
    ecs::Group& _sideTrackChannels;
    AudioEntity* _mainTrackEntity;
    const Core::Audio::AudioConfig& _audioConfig;
    std::vector<AudioEntity*> _buffer;
};

}  // namespace Core::Audio::Music
