#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;
class IAudioDevice;

// The audio layer's process-wide part: the device sources sound on, the playing sources and the
// clips loaded from the assets. It lives in the engine state: EngineState::Reset forgets the
// device and frees the loaded clips (pointers to them dangle afterwards).
struct Audio {
    // Not owned; null plays silently. The backend that set a device clears it before the device
    // goes.
    static void SetDevice(IAudioDevice* device);
    static IAudioDevice* device();

    // The frame's audio step: every playing source advances by `seconds`; non-looping clips that
    // reach their end stop. The player loop runs it after Update.
    static void Step(float seconds);
    static int playingCount();

    // --- For AudioSource, AudioClip and AudioListener ---
    static void AddSource(AudioSource& source);
    static void RemoveSource(AudioSource& source);
    // Every source that holds the clip lets go of it (stopping if it plays).
    static void ClipGoing(const AudioClip& clip);
    static void Started(AudioSource& source);
    static void Stopped(AudioSource& source);
    static AudioClip* FindLoaded(const std::string& assetPath);
    static AudioClip* KeepLoaded(std::unique_ptr<AudioClip> clip);
    static void AddListener(AudioListener& listener);
    static void RemoveListener(AudioListener& listener);
    static AudioListener* mainListener();
    static int listenerCount();
};

}  // namespace engine
