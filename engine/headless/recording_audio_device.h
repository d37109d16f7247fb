#pragma once

#include <vector>

#include "engine/audio/audio_device.h"

namespace engine {

// What a source did, and when (the frame and the scaled and unscaled time of that frame).
struct AudioEvent {
    enum class Kind { Play, Stop, End, Volume, Pitch, Loop };

    Kind kind;
    int frame;
    float time;
    float unscaledTime;
    int source;  // the source's instance id
    const AudioClip* clip;
    float volume;  // as heard: 0 while the source is muted
    float pitch;
    bool loop;
};

// The headless output: plays nothing and keeps an exact record of every source's plays, stops,
// ends and changes, in the order they happened. Forgetting a source or clip keeps its record.
class RecordingAudioDevice final : public IAudioDevice {
public:
    RecordingAudioDevice();  // room for a long test without growing

    void Play(const AudioSource& source) override;
    void Stop(const AudioSource& source) override;
    void Ended(const AudioSource& source) override;
    void Changed(const AudioSource& source, AudioSetting setting) override;
    void Forget(const AudioSource&) override {}
    void Forget(const AudioClip&) override {}

    const std::vector<AudioEvent>& events() const { return events_; }
    // The events of one source, oldest first.
    std::vector<AudioEvent> EventsOf(const AudioSource& source) const;
    void Clear() { events_.clear(); }

private:
    void Record(AudioEvent::Kind kind, const AudioSource& source);

    std::vector<AudioEvent> events_;
};

}  // namespace engine
