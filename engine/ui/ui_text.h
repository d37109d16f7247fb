#pragma once

#include <string>
#include <string_view>

#include "engine/ui/ui_graphic.h"

namespace engine {

// Where text sits in its rectangle. Scene files name them "upper-left" ... "lower-right".
enum class TextAnchor : int {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// A text label: UTF-8 text, '\n' breaks a line; `fontSize` in canvas units; `font` an asset path
// or empty for the renderer's default font.
class Text final : public Graphic {
public:
    std::string font;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;

    const std::string& text() const { return text_; }
    void text(std::string value) { text_ = std::move(value); }

    // "upper-left" ... for scene files and tools; false for an unknown name.
    static bool AnchorFromName(std::string_view name, TextAnchor& anchor);
    static std::string_view AnchorName(TextAnchor anchor);

private:
    std::string text_;
};

}  // namespace engine
