#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/desktop/gl_functions.h"

namespace engine::desktop {

// An RGBA picture, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Reads the frame drawn so far (call before the swap) into `picture`, top row first.
void ReadFrame(const GlFunctions& gl, int width, int height, Picture& picture);

// Writes the picture as a PNG. False with the reason in `error` (a folder that does not exist,
// a file that cannot be written); the game goes on either way.
bool WritePng(const std::string& file, const Picture& picture, std::string& error);

}  // namespace engine::desktop
