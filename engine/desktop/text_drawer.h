#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>

#include "engine/render/color.h"
#include "engine/runtime/rich_text.h"
#include "engine/ui/rect.h"

namespace engine::desktop {

// The fonts of the window: DejaVu Sans (Latin and Cyrillic) baked at a few pixel sizes, and
// Dear ImGui's own font when DejaVu is not installed. Text of any size is drawn with the baked
// size nearest above it, scaled down, so it stays sharp.
class FontSet {
public:
    static constexpr const char* kDejaVuPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Adds the fonts to the atlas of the current ImGui context; false when DejaVu was missing
    // and only the built-in font is there.
    bool Load(ImFontAtlas& atlas, const char* path = kDejaVuPath);
    ImFont* ForSize(float pixels) const;

private:
    static constexpr int kSizes = 5;
    ImFont* fonts_[kSizes] = {};
    float sizes_[kSizes] = {};
    int count_ = 0;
};

// Where the text's lines sit in the rectangle.
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// Draws text into a draw list: rich-text colour tags become coloured runs, other tags vanish,
// and wrapped text breaks at spaces to fit the rectangle's width. Keeps its scratch buffers so a
// steady frame allocates nothing.
class TextDrawer {
public:
    struct Options {
        float size = 14.0f;
        bool wrap = false;
        bool richText = true;
        HAlign horizontal = HAlign::Left;
        VAlign vertical = VAlign::Top;
    };

    explicit TextDrawer(const FontSet& fonts) : fonts_(fonts) {}

    ImVec2 Measure(std::string_view text, const Options& options, float wrapWidth);
    void Draw(ImDrawList& list, const Rect& rect, std::string_view text, const Color& color,
              const Options& options);

    // The visible text (tags removed when rich) and, per byte of it, which span it belongs to.
    void Prepare(std::string_view text, bool richText);
    const std::string& visible() const { return visible_; }

private:
    const FontSet& fonts_;
    std::vector<RichTextSpan> spans_;
    std::vector<int> spanOfByte_;   // index into spans_ (or -1) for each byte of visible_
    std::vector<Color> spanColors_;
    std::string visible_;
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;
    };
    std::vector<Line> lines_;
    // Breaks visible_ into lines at "\n" and, when wrapping, where a line outgrows the width.
    void LayOut(ImFont& font, float size, bool wrap, float wrapWidth);
};

ImU32 ToImColor(const Color& color);

}  // namespace engine::desktop
