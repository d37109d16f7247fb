#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Decoded sound: 16-bit samples, interleaved when stereo. A clip loaded from the assets is owned
// by the audio layer and lives until EngineState::Reset; sources and components only point at it.
class AudioClip {
public:
    AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The asset path for a loaded clip.
    const std::string& name() const { return name_; }
    // Unique among the clips made while the program runs, never reused: a device that keeps
    // decoded data for a clip keys it by this, since a freed clip's address may come back.
    int id() const { return id_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Frames: samples per channel.
    int samples() const { return frames_; }
    // Seconds at pitch 1.
    float length() const { return length_; }
    const std::vector<std::int16_t>& data() const { return data_; }

    // The WAV asset at `assetPath` (relative to the assets folder), decoded once and kept; later
    // calls give the same clip. Null, with an error in the log naming the asset and what is
    // wrong, when the path is refused or the file is missing or not a sound we read.
    static AudioClip* Load(const std::string& assetPath);
    // Like Load, but says why in `error` and writes nothing to the log.
    static AudioClip* Load(const std::string& assetPath, std::string& error);

private:
    int id_;
    std::string name_;
    int channels_;
    int frequency_;
    int frames_;
    float length_;
    std::vector<std::int16_t> data_;
};

}  // namespace engine
