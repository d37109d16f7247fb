/*
 * Lays out and draws text with ImGui fonts baked at a few fixed sizes. Measure and Draw pick a
 * font, then run Prepare, which strips the text to its visible bytes and notes the span of each,
 * and LayOut, which cuts those bytes into lines. Both steps leave their results in members that
 * the next call overwrites, so Prepare has to come before LayOut, and both before anything reads
 * lines_ or spanOfByte_. Sharing them makes Measure and Draw break lines alike for equal options
 * and width.
 */
#include "engine/desktop/text_drawer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace engine::desktop {
namespace {

// Sizes chosen so that the console (12..40 px) and the game's screens (20..80 px at phone
// scale) both find a baked size within a step.
constexpr float kBakedSizes[] = {16.0f, 24.0f, 36.0f, 54.0f, 80.0f};

// Latin and Cyrillic, and the two stars the game's screens rate a level with (filled and
// hollow). The atlas reads the list when it is built, so it lives as long as the program.
const ImWchar* GlyphRanges() {
    // Pairs of first and last code point, both included; the single 0 ends the list.
    static const ImWchar kRanges[] = {
        0x0020, 0x00FF,  // Basic Latin and Latin-1
        0x0400, 0x052F,  // Cyrillic and its supplement
        0x2605, 0x2606,  // black star, white star
        0x2DE0, 0x2DFF,  // Cyrillic Extended-A
        0xA640, 0xA69F,  // Cyrillic Extended-B
        0,
    };
    return kRanges;
}

}  // namespace

ImU32 ToImColor(const Color& color) {
    auto channel = [](float v) {
        // The negated test sends NaN to 0 along with negative values. Above 1 the channel stays at
        // 255, and 0.5 gives 127.5, rounded to 128.
        if (!(v > 0.0f)) {
            return 0;
        }
        return static_cast<int>(std::lround(std::min(v, 1.0f) * 255.0f));
    };
    return IM_COL32(channel(color.r), channel(color.g), channel(color.b), channel(color.a));
}

// Returns true only if every size came from the file. After the first failure the remaining sizes
// use the default font too, so the set does not go back to the file. The atlas owns the fonts;
// fonts_ only points at them.
bool FontSet::Load(ImFontAtlas& atlas, const char* path) {
    count_ = 0;
    bool dejaVu = true;
    for (float size : kBakedSizes) {
        ImFontConfig config;
        config.OversampleH = 2;
        config.OversampleV = 1;
        ImFont* font = nullptr;
        if (dejaVu && path != nullptr) {
            // AddFontFromFileTTF asserts on a missing file, so the file is checked first.
            if (FILE* probe = std::fopen(path, "rb"); probe != nullptr) {
                std::fclose(probe);
                font = atlas.AddFontFromFileTTF(path, size, &config, GlyphRanges());
            }
        }
        if (font == nullptr) {
            dejaVu = false;
            config.SizePixels = size;
            font = atlas.AddFontDefault(&config);
        }
        fonts_[count_] = font;
        sizes_[count_] = size;
        ++count_;
    }
    return dejaVu;
}

// Prefers scaling down to scaling up: 30 pixels gets the font baked at 36. Above 80 the largest
// font is stretched, and null comes back only when nothing has been loaded.
ImFont* FontSet::ForSize(float pixels) const {
    for (int i = 0; i < count_; ++i) {
        if (sizes_[i] >= pixels) {
            return fonts_[i];
        }
    }
    return count_ > 0 ? fonts_[count_ - 1] : nullptr;
}

void TextDrawer::Prepare(std::string_view text, bool richText) {
    visible_.clear();
    spanOfByte_.clear();
    spans_.clear();
    if (richText) {
        RichText::Spans(spans_, text);
    } else if (!text.empty()) {
        spans_.push_back(RichTextSpan{0, text.size(), false, 0, 0, 0});
    }
    for (std::size_t i = 0; i < spans_.size(); ++i) {
        const RichTextSpan& span = spans_[i];
        visible_.append(text.substr(span.offset, span.length));
        // One entry for each visible byte, so the two buffers stay the same length: spans of 3 and
        // 2 bytes give 0, 0, 0, 1, 1.
        spanOfByte_.insert(spanOfByte_.end(), span.length, static_cast<int>(i));
    }
}

// Lines are half-open byte ranges into visible_, without their newline. There is at least one
// line, even for empty text, and a newline at the end adds an empty one: "ab\n" gives {0, 2} and
// {3, 3}.
void TextDrawer::LayOut(ImFont& font, float size, bool wrap, float wrapWidth) {
    lines_.clear();
    // ImGui's wrapping takes a scale relative to the baked size, not a size in pixels.
    const float scale = size / font.FontSize;
    const char* const base = visible_.data();
    std::size_t start = 0;
    while (true) {
        std::size_t end = visible_.find('\n', start);
        const bool last = end == std::string::npos;
        if (last) {
            end = visible_.size();
        }
        std::size_t lineStart = start;
        if (wrap && wrapWidth > 0.0f) {
            while (lineStart < end) {
                const char* cut = font.CalcWordWrapPositionA(scale, base + lineStart, base + end,
                                                             wrapWidth);
                std::size_t cutAt = static_cast<std::size_t>(cut - base);
                // Without this forced step the loop would never advance in a box narrower than one
                // character.
                if (cutAt <= lineStart) {
                    // Not even one character fits: it gets a line of its own.
                    cutAt = lineStart + 1;
                    // Skips UTF-8 continuation bytes (10xxxxxx), so a two-byte Cyrillic letter is
                    // not cut in half.
                    while (cutAt < end && (static_cast<unsigned char>(base[cutAt]) & 0xC0) == 0x80) {
                        ++cutAt;
                    }
                }
                lines_.push_back({lineStart, cutAt});
                lineStart = cutAt;
                // Spaces at a wrap are swallowed, so the next line starts flush; those that open a
                // paragraph are kept.
                while (lineStart < end && base[lineStart] == ' ') {
                    ++lineStart;
                }
            }
            // The loop above does not run for an empty paragraph, which still has to take up a
            // line.
            if (start == end) {
                lines_.push_back({start, end});
            }
        } else {
            lines_.push_back({start, end});
        }
        if (last) {
            break;
        }
        start = end + 1;
    }
}

ImVec2 TextDrawer::Measure(std::string_view text, const Options& options, float wrapWidth) {
    ImFont* font = fonts_.ForSize(options.size);
    if (font == nullptr) {
        return {0.0f, 0.0f};
    }
    Prepare(text, options.richText);
    LayOut(*font, options.size, options.wrap, wrapWidth);
    float widest = 0.0f;
    for (const Line& line : lines_) {
        const ImVec2 size = font->CalcTextSizeA(options.size, FLT_MAX, 0.0f,
                                                visible_.data() + line.begin,
                                                visible_.data() + line.end);
        widest = std::max(widest, size.x);
    }
    // Lines are exactly options.size apart, the same step Draw uses: two lines at size 20 are 40
    // high.
    return {widest, options.size * static_cast<float>(lines_.size())};
}

void TextDrawer::Draw(ImDrawList& list, const Rect& rect, std::string_view text,
                      const Color& color, const Options& options) {
    ImFont* font = fonts_.ForSize(options.size);
    if (font == nullptr || text.empty()) {
        return;
    }
    Prepare(text, options.richText);
    LayOut(*font, options.size, options.wrap, rect.width);
    spanColors_.clear();
    for (const RichTextSpan& span : spans_) {
        // A span's own colour still takes its alpha from `color`, so coloured words fade with the
        // rest.
        spanColors_.push_back(span.colored ? Color{span.r / 255.0f, span.g / 255.0f,
                                                   span.b / 255.0f, color.a}
                                           : color);
    }
    const float height = options.size * static_cast<float>(lines_.size());
    float y = rect.y;
    if (options.vertical == VAlign::Middle) {
        // Text taller than the rectangle sticks out equally above and below.
        y = rect.y + (rect.height - height) * 0.5f;
    } else if (options.vertical == VAlign::Bottom) {
        y = rect.y + rect.height - height;
    }
    const char* const base = visible_.data();
    for (const Line& line : lines_) {
        float x = rect.x;
        if (options.horizontal != HAlign::Left) {
            const float width =
                font->CalcTextSizeA(options.size, FLT_MAX, 0.0f, base + line.begin, base + line.end).x;
            x = rect.x + (rect.width - width) * (options.horizontal == HAlign::Center ? 0.5f : 1.0f);
        }
        std::size_t i = line.begin;
        while (i < line.end) {
            const int span = spanOfByte_[i];
            std::size_t j = i;
            // Takes the longest run of bytes from one span, since AddText draws in a single
            // colour.
            while (j < line.end && spanOfByte_[j] == span) {
                ++j;
            }
            const ImU32 col = ToImColor(spanColors_[static_cast<std::size_t>(span)]);
            // Only the drawn position is rounded to whole pixels. x keeps its fraction, so
            // rounding does not add up from run to run.
            list.AddText(font, options.size, ImVec2(std::floor(x), std::floor(y)), col, base + i,
                         base + j);
            x += font->CalcTextSizeA(options.size, FLT_MAX, 0.0f, base + i, base + j).x;
            i = j;
        }
        y += options.size;
    }
}

}  // namespace engine::desktop
