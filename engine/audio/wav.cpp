/*
 * Turns WAV bytes into 16-bit samples and back. ReadWav walks the chunks until it meets the data,
 * ReadFormat vets the format chunk on the way, and Sample then converts each value; the later
 * arithmetic relies on what ReadFormat has let through. The result is built aside and moved to the
 * caller at the end. WriteWav emits a fixed 44-byte header followed by the samples.
 */
#include "engine/audio/wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// Far above any rate in use; keeps a broken header from claiming absurd lengths.
constexpr std::uint32_t kMaxFrequency = 768000;

// Built byte by byte, low byte first, so neither the host's byte order nor the alignment of p
// matters.
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
// Compares exactly four bytes, without a terminator; the caller makes sure that many are there.
bool Tag(const std::uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

std::int16_t FromFloat(float v) {
    if (!std::isfinite(v)) {
        return 0;
    }
    v = std::clamp(v, -1.0f, 1.0f);
    // Scaling by 32767 keeps 1.0 within range, where 32768 would overflow; -1.0 becomes -32767 and
    // 0.5 rounds to 16384.
    return static_cast<std::int16_t>(std::lround(v * 32767.0f));
}

// One sample of `bits` at p, as 16 bits.
std::int16_t Sample(const std::uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        float f;
        // Copied rather than cast, since p may not be aligned for a float.
        std::memcpy(&f, p, sizeof f);
        return FromFloat(f);
    }
    switch (bits) {
        case 8:
            // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
            // 255 becomes 32512.
            return static_cast<std::int16_t>((static_cast<int>(p[0]) - 128) * 256);
        case 16:
            return static_cast<std::int16_t>(U16(p));
        case 24:
            // The low byte comes first, so skipping it keeps the top 16 bits: bytes 56 34 12 (hex)
            // give 0x1234. The 32-bit case skips two.
            return static_cast<std::int16_t>(U16(p + 1));
        default:
            return static_cast<std::int16_t>(U16(p + 2));
    }
}

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    std::uint32_t frequency = 0;
    int blockAlign = 0;
    int bits = 0;
};

// Fills f as it goes, before the checks, so f is meaningful only when this returns true. The byte
// rate at offset 8 is not read.
bool ReadFormat(const std::uint8_t* p, std::uint32_t size, Format& f, std::string& error) {
    if (size < 16) {
        error = "its format chunk is " + std::to_string(size) + " bytes, fewer than 16";
        return false;
    }
    f.tag = U16(p);
    f.channels = U16(p + 2);
    f.frequency = U32(p + 4);
    f.blockAlign = U16(p + 12);
    f.bits = U16(p + 14);
    if (f.tag == kFormatExtensible) {
        if (size < 40) {
            error =
                "its extensible format chunk is " + std::to_string(size) + " bytes, fewer than 40";
            return false;
        }
        // The sub-format's first two bytes are the plain format tag.
        f.tag = U16(p + 24);
    }
    if (f.tag != kFormatPcm && f.tag != kFormatFloat) {
        error = "its samples are in format " + std::to_string(f.tag) +
                "; integer PCM and 32-bit float are read";
        return false;
    }
    if (f.channels < 1 || f.channels > 2) {
        error = "it has " + std::to_string(f.channels) + " channels; mono and stereo are read";
        return false;
    }
    if (f.frequency == 0 || f.frequency > kMaxFrequency) {
        error = "its sample rate " + std::to_string(f.frequency) + " is out of range";
        return false;
    }
    const bool bitsOk = f.tag == kFormatFloat
                            ? f.bits == 32
                            : (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    if (!bitsOk) {
        error = "its samples have " + std::to_string(f.bits) + " bits, which is not read" +
                (f.tag == kFormatFloat ? " for float samples" : "");
        return false;
    }
    // Stereo at 24 bits must have blocks of 6 bytes. This also guarantees a block size above zero,
    // which ReadWav divides by, and samples packed without gaps, which its fixed step relies on.
    if (f.blockAlign != f.channels * f.bits / 8) {
        error = "its block size " + std::to_string(f.blockAlign) + " does not fit " +
                std::to_string(f.channels) + " channels of " + std::to_string(f.bits) + " bits";
        return false;
    }
    return true;
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
    }
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

}  // namespace

bool ReadWav(std::span<const std::uint8_t> bytes, WavData& out, std::string& error) {
    // The RIFF size in bytes 4 to 7 is not consulted; the bounds come from the span alone.
    if (bytes.size() < 12 || !Tag(bytes.data(), "RIFF") || !Tag(bytes.data() + 8, "WAVE")) {
        error = "it is not a RIFF WAVE file";
        return false;
    }
    Format format;
    bool haveFormat = false;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;

    // Chunks follow one another, each padded to an even size. Sizes are checked against what is
    // left before anything is read, so a lying header cannot read past the end.
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::size_t size = U32(chunk + 4);
        // Cannot wrap below zero, because the loop condition has left room for the 8-byte chunk
        // header.
        const std::size_t left = bytes.size() - at - 8;
        if (Tag(chunk, "fmt ")) {
            if (size > left) {
                error = "its format chunk runs past the end of the file";
                return false;
            }
            if (!ReadFormat(chunk + 8, static_cast<std::uint32_t>(size), format, error)) {
                return false;
            }
            haveFormat = true;
        } else if (Tag(chunk, "data")) {
            if (size > left) {
                error = "its data chunk claims " + std::to_string(size) + " bytes but " +
                        std::to_string(left) + " are left in the file";
                return false;
            }
            data = chunk + 8;
            dataSize = size;
            // The walk ends at the first data chunk, so a format chunk that follows it is not
            // seen.
            break;
        }
        if (size > left) {
            break;  // a broken chunk after what we need would be caught above; stop here
        }
        // A chunk of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    if (!haveFormat) {
        error = "it has no format chunk before its data";
        return false;
    }
    if (data == nullptr) {
        error = "it has no data chunk";
        return false;
    }
    // A partial frame at the end is dropped: 10 bytes in blocks of 4 make 2 frames.
    const std::size_t frames = dataSize / static_cast<std::size_t>(format.blockAlign);
    if (frames == 0) {
        error = "it holds no samples";
        return false;
    }
    // Checked before the resize, so the limit also bounds the allocation: at 48000 the most is
    // 28800000 frames.
    if (frames > static_cast<std::size_t>(kMaxWavSeconds) * format.frequency) {
        error = "it lasts " + std::to_string(frames / format.frequency) + " s, more than the " +
                std::to_string(kMaxWavSeconds) + " s a sound may last";
        return false;
    }

    WavData result;
    result.channels = format.channels;
    result.frequency = static_cast<int>(format.frequency);
    const std::size_t count = frames * static_cast<std::size_t>(format.channels);
    result.samples.resize(count);
    const int step = format.bits / 8;
    const bool isFloat = format.tag == kFormatFloat;
    for (std::size_t i = 0; i < count; ++i) {
        result.samples[i] = Sample(data + i * static_cast<std::size_t>(step), format.bits, isFloat);
    }
    out = std::move(result);
    return true;
}

std::vector<std::uint8_t> WriteWav(const WavData& data) {
    const auto dataBytes = static_cast<std::uint32_t>(data.samples.size() * 2);
    const auto channels = static_cast<std::uint16_t>(data.channels);
    const auto frequency = static_cast<std::uint32_t>(data.frequency);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts what follows this field: 4 for WAVE, 24 for the format chunk, 8 for the data header,
    // then the samples. Two stereo frames make 8 data bytes, a size of 44 and a file of 52 bytes.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, kFormatPcm);
    Put16(out, channels);
    Put32(out, frequency);
    Put32(out, frequency * channels * 2);
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    // Two bytes per sample is an even size, so no padding byte is needed.
    Put32(out, dataBytes);
    for (std::int16_t s : data.samples) {
        Put16(out, static_cast<std::uint16_t>(s));
    }
    return out;
}

}  // namespace engine
