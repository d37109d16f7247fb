#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <stb/stb_image.h>

// A PNG read back for checks: colours at fractions of the picture, and whether it shows
// anything at all.
class PngProbe {
public:
    explicit PngProbe(const std::string& file) {
        data_ = stbi_load(file.c_str(), &width_, &height_, &channels_, 4);
    }
    ~PngProbe() { stbi_image_free(data_); }
    PngProbe(const PngProbe&) = delete;
    PngProbe& operator=(const PngProbe&) = delete;

    bool ok() const { return data_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    struct Rgb {
        int r, g, b;
    };
    // The pixel at x, y given as fractions of the width and height from the top-left corner.
    Rgb At(float fx, float fy) const {
        const int x = std::min(width_ - 1, std::max(0, static_cast<int>(fx * width_)));
        const int y = std::min(height_ - 1, std::max(0, static_cast<int>(fy * height_)));
        const std::uint8_t* p = data_ + (static_cast<std::size_t>(y) * width_ + x) * 4;
        return {p[0], p[1], p[2]};
    }
    // Largest channel difference from the expected colour.
    static int Distance(Rgb a, Rgb b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
    // Share of the pixels within `tolerance` of the colour, in a box of fractions.
    float ShareNear(Rgb colour, int tolerance, float x0, float y0, float x1, float y1) const {
        int near = 0;
        int all = 0;
        for (int y = static_cast<int>(y0 * height_); y < static_cast<int>(y1 * height_); ++y) {
            for (int x = static_cast<int>(x0 * width_); x < static_cast<int>(x1 * width_); ++x) {
                const std::uint8_t* p = data_ + (static_cast<std::size_t>(y) * width_ + x) * 4;
                near += Distance({p[0], p[1], p[2]}, colour) <= tolerance ? 1 : 0;
                ++all;
            }
        }
        return all > 0 ? static_cast<float>(near) / static_cast<float>(all) : 0.0f;
    }
    // Whether the picture holds more than one flat colour.
    bool Blank() const {
        const Rgb first = At(0, 0);
        for (int i = 0; i < width_ * height_; ++i) {
            const std::uint8_t* p = data_ + static_cast<std::size_t>(i) * 4;
            if (Distance({p[0], p[1], p[2]}, first) > 8) {
                return false;
            }
        }
        return true;
    }

private:
    unsigned char* data_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int channels_ = 0;
};
