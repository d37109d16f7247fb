#pragma once

namespace engine {

class AudioClip;
class AudioSource;

// Which setting of a playing source changed.
enum class AudioSetting { Volume, Pitch, Loop };

// Where sources sound: the seam between the audio layer and a backend's output. The audio layer
// keeps the play state and the clock (so every backend agrees on isPlaying); a device only makes
// it audible, or records it. Sources are told apart by their instance ids. With no device set the
// game plays silently and nothing else changes.
class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;

    // The source starts its clip from the beginning with its audible volume (0 while muted),
    // pitch and loop setting, cutting whatever it played before.
    virtual void Play(const AudioSource& source) = 0;
    // Stopped by the game (Stop, a new clip, the source going away).
    virtual void Stop(const AudioSource& source) = 0;
    // A non-looping clip has played its length; the output has reached its end too.
    virtual void Ended(const AudioSource& source) = 0;
    virtual void Changed(const AudioSource& source, AudioSetting setting) = 0;
    // The source or the clip is about to be destroyed; drop whatever is kept for it.
    virtual void Forget(const AudioSource& source) = 0;
    virtual void Forget(const AudioClip& clip) = 0;
};

}  // namespace engine
