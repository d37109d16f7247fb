#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

namespace engine {

// The one way every asset file is read (JSON, pictures, sounds, scripts). The file is opened
// without waiting (a FIFO would block an ordinary open for ever) and must then be a regular
// file: anything else is refused with what it is ("is a FIFO, not a file", "is a folder, not a
// file"). A file longer than `maxBytes` is refused before anything is read.
//
// False with `error` (a phrase that follows the file's name: "is a FIFO, not a file", "does not
// exist") when the file cannot be had; `bytes` is left empty then.
bool ReadRegularFile(const std::filesystem::path& file, std::string& bytes, std::string& error,
                     std::uint64_t maxBytes = std::numeric_limits<std::uint64_t>::max());

}  // namespace engine
