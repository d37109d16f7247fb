#pragma once

#include "generated/feature.h"

class Contexts;

namespace Core::Audio {

// The whole of the game's sound, in this order:
//   InitializeSystem (builds the channel pool while this group is built),
//   FadeVolumeSystem, RequestFadeVolumeSystem, DelayCounterRequestPlaySoundSystem,
//   MusicGroupSystems, SoundsGroupSystems, AmbientGroupSystems,
//   AudioCleanupSystems (destroys the one-frame stop and music requests).
// The fades step before new fade requests are set up, and the delay counter runs before the
// sound listener, so a due request plays in the frame it becomes due.
class AudioSystems : public Feature {
public:
    explicit AudioSystems(Contexts& contexts);
};

}  // namespace Core::Audio
