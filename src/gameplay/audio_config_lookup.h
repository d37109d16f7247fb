#pragma once

namespace Core::Audio {
class AudioConfig;
}

namespace Gameplay {

// The AudioConfig of the selected catalogues, looked up once by each system that plays sounds.
// Without one the log says so and the sounds go out without clips.
Core::Audio::AudioConfig* LookUpAudioConfig(const char* system);

}  // namespace Gameplay
