/*
 * Turns notifications about audio sources into AudioEvents appended to one list. Play, Stop, Ended
 * and Changed choose only the kind; Record fills in the rest, and EventsOf picks out one source's
 * events later.
 */
#include "engine/headless/recording_audio_device.h"

#include "engine/audio/audio_source.h"
#include "engine/runtime/time.h"

namespace engine {

RecordingAudioDevice::RecordingAudioDevice() {
    events_.reserve(4096);
}

void RecordingAudioDevice::Play(const AudioSource& source) {
    Record(AudioEvent::Kind::Play, source);
}

void RecordingAudioDevice::Stop(const AudioSource& source) {
    Record(AudioEvent::Kind::Stop, source);
}

void RecordingAudioDevice::Ended(const AudioSource& source) {
    Record(AudioEvent::Kind::End, source);
}

void RecordingAudioDevice::Changed(const AudioSource& source, AudioSetting setting) {
    switch (setting) {
        case AudioSetting::Volume:
            Record(AudioEvent::Kind::Volume, source);
            break;
        case AudioSetting::Pitch:
            Record(AudioEvent::Kind::Pitch, source);
            break;
        case AudioSetting::Loop:
            Record(AudioEvent::Kind::Loop, source);
            break;
    }
}

std::vector<AudioEvent> RecordingAudioDevice::EventsOf(const AudioSource& source) const {
    std::vector<AudioEvent> result;
    for (const AudioEvent& e : events_) {
        // Compared by instance id, as an event holds no pointer to its source.
        if (e.source == source.GetInstanceID()) {
            result.push_back(e);
        }
    }
    return result;
}

// Time and settings are read at the moment of the call, so an event keeps those values even if the
// source changes later; the clip is only pointed to.
void RecordingAudioDevice::Record(AudioEvent::Kind kind, const AudioSource& source) {
    events_.push_back({kind, Time::frameCount(), Time::time(), Time::unscaledTime(),
                       source.GetInstanceID(), source.clip(), source.audibleVolume(),
                       source.pitch(), source.loop()});
}

}  // namespace engine
