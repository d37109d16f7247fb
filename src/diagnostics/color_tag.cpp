/*
 * Turns colours into rich-text tags by appending to a string. Each channel becomes a byte, then
 * two digits, and AppendColorTag puts the tag around them for both ColorTag and WrapInColorTag.
 */
#include "src/diagnostics/color_tag.h"

#include <algorithm>
#include <cmath>

namespace diagnostics {

// For example 0.5 scales to 127.5 and becomes 128, while 2.0 is clamped to 1 and becomes 255.
int ColorChannelByte(float channel) {
    // NaN counts as 0 so that a broken colour still prints as a valid tag.
    const float clamped = std::isnan(channel) ? 0.0f : std::clamp(channel, 0.0f, 1.0f);
    // The default rounding mode rounds halves to even.
    return static_cast<int>(std::nearbyint(clamped * 255.0f));
}

void AppendColorDigits(std::string& out, const engine::Color& color) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const float channel : {color.r, color.g, color.b}) {
        const int value = ColorChannelByte(channel);
        // High four bits first: 200 is 12 * 16 + 8 and prints as "C8". The 0..255 range keeps both
        // indexes inside kHex.
        out.push_back(kHex[value >> 4]);
        out.push_back(kHex[value & 0xF]);
    }
}

void AppendColorTag(std::string& out, const engine::Color& color) {
    out.append(kColorTagOpen);
    AppendColorDigits(out, color);
    out.push_back('>');
}

std::string ColorTag(const engine::Color& color) {
    std::string tag;
    AppendColorTag(tag, color);
    return tag;
}

std::string WrapInColorTag(const engine::Color& color, std::string_view text) {
    std::string result;
    // The 7 is the six digits and the closing '>'.
    result.reserve(kColorTagOpen.size() + 7 + text.size() + kColorTagEnd.size());
    AppendColorTag(result, color);
    result.append(text);
    result.append(kColorTagEnd);
    return result;
}

}  // namespace diagnostics
