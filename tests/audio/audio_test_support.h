/*
 * Lets tests lay down binary files from byte vectors held in memory.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

// Writes `bytes` to `file`, making its folders.
inline void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    // Must come first: opening the stream creates a missing file, but not a missing folder.
    std::filesystem::create_directories(file.parent_path());
    // Binary mode stops Windows from turning a 0x0A byte into two.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}
