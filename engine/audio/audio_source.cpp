/*
 * Keeps the clock and settings of a source and reports changes to the device, if one is set. Play
 * puts the source on the audio layer's playing list, the audio step then calls Advance, and Stop
 * or the end of the clip takes it off again. Setters store the value first and notify the device
 * only while playing, since Play hands over the whole source anyway.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"

namespace engine {
namespace {

// A sum of frame times misses an exact length by rounding; a microsecond short counts as there.
constexpr double kEndTolerance = 1e-6;

// std::clamp would let NaN through, and a NaN pitch would spoil the position; here it becomes 0
// for both ranges in use.
float Clamped(float value, float low, float high) {
    if (std::isnan(value)) {
        return low > 0.0f ? low : 0.0f;
    }
    return std::clamp(value, low, high);
}

}  // namespace

AudioSource::AudioSource() {
    Audio::AddSource(*this);
}

AudioSource::~AudioSource() {
    StopPlaying();
    Audio::RemoveSource(*this);
    if (IAudioDevice* device = Audio::device()) {
        device->Forget(*this);
    }
}

void AudioSource::clip(AudioClip* value) {
    if (value == clip_) {
        return;
    }
    if (playing_) {
        // Stops before the pointer changes, so the device still sees the old clip and playing_ is
        // not left set with a null clip_, which Advance would dereference.
        Stop();
    }
    clip_ = value;
}

void AudioSource::volume(float value) {
    volume_ = Clamped(value, 0.0f, 1.0f);
    if (playing_ && Audio::device() != nullptr) {
        Audio::device()->Changed(*this, AudioSetting::Volume);
    }
}

void AudioSource::mute(bool value) {
    if (value == mute_) {
        return;
    }
    mute_ = value;
    if (playing_ && Audio::device() != nullptr) {
        Audio::device()->Changed(*this, AudioSetting::Volume);
    }
}

void AudioSource::pitch(float value) {
    pitch_ = Clamped(value, -3.0f, 3.0f);
    if (playing_ && Audio::device() != nullptr) {
        Audio::device()->Changed(*this, AudioSetting::Pitch);
    }
}

void AudioSource::loop(bool value) {
    loop_ = value;
    if (playing_ && Audio::device() != nullptr) {
        Audio::device()->Changed(*this, AudioSetting::Loop);
    }
}

void AudioSource::Play() {
    if (clip_ == nullptr) {
        return;
    }
    position_ = 0.0;
    playing_ = true;
    Audio::Started(*this);
    if (IAudioDevice* device = Audio::device()) {
        device->Play(*this);
    }
}

void AudioSource::Stop() {
    if (!playing_) {
        return;
    }
    StopPlaying();
    if (IAudioDevice* device = Audio::device()) {
        device->Stop(*this);
    }
}

void AudioSource::StopPlaying() {
    playing_ = false;
    position_ = 0.0;
    Audio::Stopped(*this);
}

bool AudioSource::Advance(double seconds) {
    if (!playing_) {
        return false;
    }
    position_ += seconds * std::fabs(static_cast<double>(pitch_));
    const double length = clip_->length();
    if (position_ + kEndTolerance < length) {
        return true;
    }
    if (loop_) {
        // Wrapping keeps the overshoot: at length 2, position 2.15 goes on from 0.15. A zero
        // length would make fmod return NaN.
        position_ = length > 0.0 ? std::fmod(position_, length) : 0.0;
        return true;
    }
    StopPlaying();
    if (IAudioDevice* device = Audio::device()) {
        device->Ended(*this);
    }
    return false;
}

void AudioSource::Awake() {
    if (playOnAwake_) {
        Play();
    }
}

}  // namespace engine
