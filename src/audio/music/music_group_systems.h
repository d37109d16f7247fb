#pragma once

#include "generated/feature.h"

class AudioContext;
class StateContext;

namespace Core::Audio {
class AudioConfig;
}

namespace Core::Audio::Music {

// Music: what the application states start, the side tracks' countdowns, then the requests to
// play and stop the main and side tracks.
class MusicGroupSystems : public Feature {
public:
    MusicGroupSystems(AudioContext& audioContext, StateContext& stateContext,
                      const Core::Audio::AudioConfig& audioConfig);
};

}  // namespace Core::Audio::Music
