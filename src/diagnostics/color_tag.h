#pragma once

#include <string>
#include <string_view>

#include "engine/render/color.h"

// Rich-text colour tags: "<color=#RRGGBB>" opens a coloured span, "</color>" closes it.
// Every coloured text of the program (debug log, console prefixes, console tables) is built here,
// so the digits come out the same everywhere.
namespace diagnostics {

inline constexpr std::string_view kColorTagOpen = "<color=#";
inline constexpr std::string_view kColorTagEnd = "</color>";

// One channel as it is printed: clamped to 0..1, scaled to 0..255 and rounded half to even.
int ColorChannelByte(float channel);

// Appends the six upper-case hexadecimal digits of red, green and blue; alpha is not written.
void AppendColorDigits(std::string& out, const engine::Color& color);

// Appends "<color=#RRGGBB>".
void AppendColorTag(std::string& out, const engine::Color& color);

// "<color=#RRGGBB>".
std::string ColorTag(const engine::Color& color);

// ColorTag(color) + text + "</color>".
std::string WrapInColorTag(const engine::Color& color, std::string_view text);

}  // namespace diagnostics
