#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Sound as 16-bit samples, interleaved when there are two channels.
struct WavData {
    int channels = 0;
    int frequency = 0;  // frames per second
    std::vector<std::int16_t> samples;

    int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
};

// The longest sound read, and the largest WAV file opened (ten minutes of 32-bit stereo at
// 48 kHz fits): past them a sound is refused before its samples are converted.
inline constexpr int kMaxWavSeconds = 600;
inline constexpr std::uint64_t kMaxWavBytes = 256ull * 1024 * 1024;

// Reads a RIFF WAVE file: integer PCM of 8, 16, 24 or 32 bits or 32-bit float, plain or in the
// extensible header, mono or stereo, up to kMaxWavSeconds long. Everything becomes 16-bit. On failure `error` says what is
// wrong with the bytes and `out` is left as it was.
bool ReadWav(std::span<const std::uint8_t> bytes, WavData& out, std::string& error);

// Writes 16-bit PCM with the plain 16-byte format header, the form every reader accepts.
std::vector<std::uint8_t> WriteWav(const WavData& data);

}  // namespace engine
