#pragma once

#include "generated/feature.h"

class AudioContext;
class InputContext;

namespace Core::Audio {

class AudioConfig;

// One-shot sounds: playing, stopping, and the click of the game's buttons, in that order.
class SoundsGroupSystems : public Feature {
public:
    SoundsGroupSystems(AudioContext& audioContext, InputContext& inputContext,
                       const AudioConfig& audioConfig);
};

}  // namespace Core::Audio
