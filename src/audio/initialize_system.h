#pragma once

#include "ecs/systems.h"

class AudioContext;

namespace Core::Audio {

// Builds the channel pool when it is constructed, before any other audio system, so that those
// can find the listener entity and the channels in their constructors:
//   "[AudioChannels]" with the scene's audio listener, and the listener entity
//     (AudioListener, SoundChannelIndex 0, SideMusicChannelIndex 1);
//   "-sounds": 16 sources, each on an entity with SoundChannel, Volume 1, Pitch 1;
//   "-music": 4 sources; MusicChannel, Volume 1, Pitch 1, MainTrackMusic on the first and
//     SideTrackMusic on the others;
//   "-ambient": 1 looping source; AmbientChannel, Volume 1, Pitch 1.
// No source plays when created. Its initialise step does nothing.
class InitializeSystem final : public ecs::IInitializeSystem {
public:
    explicit InitializeSystem(AudioContext& audioContext);
    void Initialize() override {}
};

}  // namespace Core::Audio
