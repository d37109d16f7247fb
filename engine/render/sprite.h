#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/color.h"

namespace engine {

// A picture for UI images and sprite renderers, loaded once per asset path and kept until
// Sprites::Clear. Two kinds:
//   - a PNG (or any picture stb_image reads): `pixels` holds width x height RGBA8 texels, the
//     top row first;
//   - a JSON definition of a drawn shape, for plain panels and buttons without picture files:
//       { "type": "Sprite", "color": [1, 1, 1, 1], "cornerRadius": 24 }
//     `pixels` is empty; the renderer fills the rectangle with `color` (times the image's
//     colour) and rounds its corners by `cornerRadius` canvas units.
// The largest picture read: a bigger one is refused from its header, before it is decoded.
inline constexpr int kMaxPictureSide = 4096;
inline constexpr std::uint64_t kMaxPictureFileBytes = 64ull * 1024 * 1024;

// A decoded picture's RGBA8 texels, held in the decoder's own buffer (never copied).
class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(std::uint8_t* data, std::size_t size);
    const std::uint8_t* data() const { return data_.get(); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    friend bool operator==(const PixelBuffer& a, const std::vector<std::uint8_t>& b) {
        return a.size_ == b.size() && std::equal(b.begin(), b.end(), a.data());
    }

private:
    struct Free {
        void operator()(std::uint8_t* data) const;
    };
    std::unique_ptr<std::uint8_t, Free> data_;
    std::size_t size_ = 0;
};

struct Sprite {
    std::string path;  // the asset path it was loaded from
    int width = 0;
    int height = 0;
    PixelBuffer pixels;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float cornerRadius = 0.0f;

    bool isDrawnShape() const { return pixels.empty(); }
};

struct Sprites {
    // The sprite at `assetPath` (under the resources root), loaded on first use; null with
    // `error` saying why when the file is missing, unreadable or not a sprite.
    static const Sprite* Load(std::string_view assetPath, std::string& error);
    static void Clear();
};

}  // namespace engine
