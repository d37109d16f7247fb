/*
 * Copies the frame in the back buffer into memory and writes such a picture to disk as a PNG.
 * ReadFrame delivers tightly packed RGBA rows from the top, which is the layout WritePng hands to
 * stb.
 */
#include "engine/desktop/screenshot.h"

#include <algorithm>
#include <filesystem>

#include <stb/stb_image_write.h>

namespace engine::desktop {

// Needs the GL context current. A size of zero or less gives an empty picture without a GL call.
void ReadFrame(const GlFunctions& gl, int width, int height, Picture& picture) {
    picture.width = width > 0 ? width : 0;
    picture.height = height > 0 ? height : 0;
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 4;
    picture.rgba.resize(rowBytes * static_cast<std::size_t>(picture.height));
    if (picture.rgba.empty()) {
        return;
    }
    // Rows follow each other without padding, as rowBytes assumes.
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadBuffer(GL_BACK);
    gl.ReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE,
                  picture.rgba.data());
    // GL's rows start at the bottom: turn the picture upright.
    for (int y = 0; y < picture.height / 2; ++y) {
        std::uint8_t* top = picture.rgba.data() + rowBytes * static_cast<std::size_t>(y);
        std::uint8_t* bottom =
            picture.rgba.data() + rowBytes * static_cast<std::size_t>(picture.height - 1 - y);
        std::swap_ranges(top, top + rowBytes, bottom);
    }
    // The window has no use for alpha; a picture viewer would show the blend as holes.
    for (std::size_t i = 3; i < picture.rgba.size(); i += 4) {
        picture.rgba[i] = 255;
    }
}

// `rgba` must hold width * height * 4 bytes; only the dimensions are checked.
bool WritePng(const std::string& file, const Picture& picture, std::string& error) {
    if (picture.width <= 0 || picture.height <= 0) {
        error = "the window has no pixels to write";
        return false;
    }
    namespace fs = std::filesystem;
    const fs::path path(file);
    std::error_code ec;
    // A bare file name has no parent and goes to the current folder. Passing `ec` makes the test
    // answer false instead of throwing.
    if (path.has_parent_path() && !fs::is_directory(path.parent_path(), ec)) {
        error = "the folder " + path.parent_path().string() + " does not exist";
        return false;
    }
    if (fs::is_directory(path, ec)) {
        error = file + " is a folder";
        return false;
    }
    // The flag is global to stb, so it is set before each write; the rows are already upright.
    stbi_flip_vertically_on_write(0);
    if (stbi_write_png(file.c_str(), picture.width, picture.height, 4, picture.rgba.data(),
                       picture.width * 4) == 0) {
        error = "the file could not be written";
        return false;
    }
    return true;
}

}  // namespace engine::desktop
