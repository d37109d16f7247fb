#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/common/temp_dir.h"

// Small generators of asset files made to hurt: a few bytes each, standing for files that would
// be huge (or not files at all) if they were committed.
namespace rs_test {

namespace hostile_detail {

inline void PutU32Be(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
    }
}
inline void PutU32Le(std::string& out, std::uint32_t v) {
    for (int shift = 0; shift <= 24; shift += 8) {
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
    }
}
inline void PutU16Le(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
inline std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

}  // namespace hostile_detail

// A PNG of its signature and header chunk alone: `width` x `height` 8-bit RGBA, no pixels.
inline std::string PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    using namespace hostile_detail;
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string chunk = "IHDR";
    PutU32Be(chunk, width);
    PutU32Be(chunk, height);
    chunk += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, plain
    PutU32Be(out, 13);
    out += chunk;
    PutU32Be(out, Crc32(chunk));
    return out;
}

// An 8-bit mono WAV of `frames` silent samples at `frequency` frames per second.
inline std::string SilentWav(std::uint32_t frequency, std::uint32_t frames) {
    using namespace hostile_detail;
    std::string out = "RIFF";
    PutU32Le(out, 36 + frames);
    out += "WAVEfmt ";
    PutU32Le(out, 16);
    PutU16Le(out, 1);  // integer PCM
    PutU16Le(out, 1);  // mono
    PutU32Le(out, frequency);
    PutU32Le(out, frequency);  // bytes per second
    PutU16Le(out, 1);          // block size
    PutU16Le(out, 8);          // bits
    out += "data";
    PutU32Le(out, frames);
    out.append(frames, static_cast<char>(0x80));
    return out;
}

// A file that claims `bytes` bytes but takes no room on the disk (a sparse file).
inline void WriteSparse(const std::filesystem::path& file, std::uintmax_t bytes) {
    TempDir::Write(file, "");
    std::filesystem::resize_file(file, bytes);
}

// A FIFO at `file` (its folders made first); false when the system has none.
inline bool MakeFifo(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    return ::mkfifo(file.c_str(), 0600) == 0;
}

// `count` prefab files prefabs/link0.json ... each of whose one object has a behaviour of
// `type` whose `field` names the next file; the last names none.
inline void WritePrefabChain(const std::filesystem::path& assets, int count,
                             const std::string& type, const std::string& field) {
    for (int i = 0; i < count; ++i) {
        const std::string next =
            i + 1 < count ? ", \"" + field + "\": {\"asset\": \"prefabs/link" +
                                std::to_string(i + 1) + ".json\"}"
                          : "";
        TempDir::Write(assets / ("prefabs/link" + std::to_string(i) + ".json"),
                       "{\"objects\": [{\"name\": \"Link" + std::to_string(i) +
                           "\", \"behaviours\": [{\"type\": \"" + type + "\"" + next + "}]}]}");
    }
}

}  // namespace rs_test
