#pragma once

// Puts generated files in place without disturbing incremental builds: a file is rewritten only
// when its formatted text differs from what is already there.

#include <filesystem>
#include <string>
#include <vector>

#include "code_writer.h"

namespace ecsgen {

struct Formatter {
    std::filesystem::path clangFormat;  // empty: leave the text as written
    std::filesystem::path styleFile;    // the repository's .clang-format
};

struct WriteReport {
    int written = 0;
    int unchanged = 0;
};

// Throws std::runtime_error when a file cannot be written or the formatter fails.
WriteReport WriteFiles(const std::vector<GeneratedFile>& files, const std::filesystem::path& folder,
                       const Formatter& formatter);

}  // namespace ecsgen
