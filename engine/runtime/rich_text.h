#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A run of visible text in one colour: `length` bytes from `offset` of the original text.
struct RichTextSpan {
    std::size_t offset = 0;
    std::size_t length = 0;
    bool colored = false;  // false: the text's own colour
    std::uint8_t r = 0, g = 0, b = 0;
};

// Rich text as the log and the GUI write it: <color=#RRGGBB>..</color> (also #RRGGBBAA and a few
// colour names), <b>..</b>, <i>..</i> and <size=N>..</size>. Anything else that looks like a tag
// is ordinary text, so a stray '<' in a message survives.
struct RichText {
    // The visible text: every recognised tag removed.
    static std::string Strip(std::string_view text);
    // Colours and styles as ANSI escape sequences for a terminal; nested tags restore the outer
    // style when they close, and the result always ends in the terminal's default style.
    static std::string ToAnsi(std::string_view text);
    // Appends the converted text to `out`, reusing its capacity.
    static void AppendStripped(std::string& out, std::string_view text);
    static void AppendAnsi(std::string& out, std::string_view text);
    // The visible runs of the text in order, for a renderer that draws each colour itself.
    // Replaces the content of `out`, reusing its capacity.
    static void Spans(std::vector<RichTextSpan>& out, std::string_view text);
};

}  // namespace engine
