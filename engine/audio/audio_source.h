#pragma once

#include "engine/scene/behaviour.h"

namespace engine {

class AudioClip;

// Plays one clip at a time. The play position advances in the frame's audio step by the frame's
// unscaled time times the pitch, so isPlaying() turns false in the first frame at or past the
// clip's length, on every backend alike. Setting a new clip stops the one playing.
class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    AudioClip* clip() const { return clip_; }
    void clip(AudioClip* value);
    // 0 to 1; other values are clamped.
    float volume() const { return volume_; }
    void volume(float value);
    // A muted source plays on (its clock, clip and volume go on as before) but is heard at
    // volume 0, so switching the sound off and on again loses nothing of what plays.
    bool mute() const { return mute_; }
    void mute(bool value);
    // What the output plays it at: 0 while muted, else the volume.
    float audibleVolume() const { return mute_ ? 0.0f : volume_; }
    // -3 to 3, clamped. The position advances at the pitch's size: a negative pitch plays forward
    // like its positive counterpart, and 0 holds the sound where it is.
    float pitch() const { return pitch_; }
    void pitch(float value);
    bool loop() const { return loop_; }
    void loop(bool value);
    bool playOnAwake() const { return playOnAwake_; }
    void playOnAwake(bool value) { playOnAwake_ = value; }

    // From the start; a playing source starts over. Does nothing without a clip.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the clip (0 when stopped).
    float time() const { return static_cast<float>(position_); }

    // The audio step: advances the position of a playing source by `seconds` of frame time.
    // Returns false when a non-looping clip has reached its end (the source has then stopped).
    bool Advance(double seconds);

protected:
    void Awake() override;

private:
    void StopPlaying();

    AudioClip* clip_ = nullptr;
    float volume_ = 1.0f;
    bool mute_ = false;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    bool playing_ = false;
    double position_ = 0.0;
};

}  // namespace engine
