/*
 * Recognises colour, bold, italic and size tags in text and gives the text back without them, as
 * terminal escape codes, or as coloured runs. The three walkers share one loop: copy up to the
 * next '<', ask ParseTag about it, then skip the tag or keep the '<' as plain text. They therefore
 * agree on what a tag is. Closing tags are matched by kind alone, so tags of different kinds may
 * overlap. The nesting state is local to each call, and a tag left open does not reach the next
 * text.
 */
#include "engine/runtime/rich_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

namespace engine {
namespace {

enum class TagKind { Color, Bold, Italic, Size };

struct Tag {
    TagKind kind;
    bool closing;
    std::size_t length;  // bytes of the tag in the text
    // Filled in for opening colour tags only.
    std::uint8_t r = 0, g = 0, b = 0;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Takes #RRGGBB or #RRGGBBAA; the last two digits must be hexadecimal too, but are then ignored.
// "#ff8000" gives 15*16+15 = 255, 8*16+0 = 128 and 0. The tag is left alone on failure.
bool ParseHexColor(std::string_view v, Tag& tag) {
    if (v.size() != 7 && v.size() != 9) {
        return false;
    }
    if (v[0] != '#') {
        return false;
    }
    int digits[8] = {};
    for (std::size_t i = 1; i < v.size(); ++i) {
        digits[i - 1] = HexDigit(v[i]);
        if (digits[i - 1] < 0) {
            return false;
        }
    }
    tag.r = static_cast<std::uint8_t>(digits[0] * 16 + digits[1]);
    tag.g = static_cast<std::uint8_t>(digits[2] * 16 + digits[3]);
    tag.b = static_cast<std::uint8_t>(digits[4] * 16 + digits[5]);
    return true;
}

struct NamedColor {
    std::string_view name;
    std::uint8_t r, g, b;
};

// Names are compared exactly, so "Red" is no colour and its tag stays in the text.
constexpr std::array<NamedColor, 12> kNamedColors{{
    {"black", 0, 0, 0},
    {"blue", 0, 0, 255},
    {"cyan", 0, 255, 255},
    {"green", 0, 128, 0},
    {"grey", 128, 128, 128},
    {"lime", 0, 255, 0},
    {"magenta", 255, 0, 255},
    {"orange", 255, 165, 0},
    {"red", 255, 0, 0},
    {"white", 255, 255, 255},
    {"yellow", 255, 255, 0},
    {"purple", 128, 0, 128},
}};

bool ParseColorValue(std::string_view v, Tag& tag) {
    // Quotes are optional but must match. The size test keeps a lone quote from counting as both
    // the opening and the closing one.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        v = v.substr(1, v.size() - 2);
    }
    if (ParseHexColor(v, tag)) {
        return true;
    }
    for (const NamedColor& c : kNamedColors) {
        if (c.name == v) {
            tag.r = c.r;
            tag.g = c.g;
            tag.b = c.b;
            return true;
        }
    }
    return false;
}

// Decides only whether a size tag is a tag at all; the number itself is not kept.
bool IsNumber(std::string_view v) {
    if (v.empty()) {
        return false;
    }
    for (char c : v) {
        if ((c < '0' || c > '9') && c != '.') {
            return false;
        }
    }
    return true;
}

// Recognises the tag that starts at text[0] == '<'.
bool ParseTag(std::string_view text, Tag& tag) {
    // The first '>' ends the tag. For "<b>x" it is at 2, so the body is "b" and the length 3. When
    // the result is false, `tag` may be half filled and must not be used.
    const std::size_t end = text.find('>');
    if (end == std::string_view::npos) {
        return false;
    }
    std::string_view body = text.substr(1, end - 1);
    tag.length = end + 1;
    tag.closing = !body.empty() && body[0] == '/';
    if (tag.closing) {
        body.remove_prefix(1);
        // Closing tags carry no value: "</color=red>" is plain text.
        if (body == "color") {
            tag.kind = TagKind::Color;
        } else if (body == "b") {
            tag.kind = TagKind::Bold;
        } else if (body == "i") {
            tag.kind = TagKind::Italic;
        } else if (body == "size") {
            tag.kind = TagKind::Size;
        } else {
            return false;
        }
        return true;
    }
    if (body == "b") {
        tag.kind = TagKind::Bold;
        return true;
    }
    if (body == "i") {
        tag.kind = TagKind::Italic;
        return true;
    }
    if (body.starts_with("color=")) {
        tag.kind = TagKind::Color;
        return ParseColorValue(body.substr(6), tag);
    }
    if (body.starts_with("size=")) {
        tag.kind = TagKind::Size;
        return IsNumber(body.substr(5));
    }
    return false;
}

// The terminal style in force: colour stack depth is small in practice; deeper nesting keeps
// the innermost kMaxDepth colours.
struct AnsiState {
    static constexpr int kMaxDepth = 16;
    std::array<Tag, kMaxDepth> colors{};
    // Goes on counting past kMaxDepth so that each closing tag still pairs with an opening one; at
    // depth 18 the colour is read from slot 15, the last.
    int colorDepth = 0;
    // A count, not a flag: in nested bold the inner closing tag must leave the outer one in force.
    int bold = 0;
    int italic = 0;
    bool dirty = false;  // something other than the default style was written

    void Emit(std::string& out) {
        // Resets and then writes the whole style anew, so closing a tag needs no code of its own
        // to switch one attribute off. Red inside bold comes out as reset, bold, colour.
        out += "\x1b[0m";
        if (bold > 0) {
            out += "\x1b[1m";
        }
        if (italic > 0) {
            out += "\x1b[3m";
        }
        if (colorDepth > 0) {
            const Tag& c = colors[static_cast<std::size_t>(std::min(colorDepth, kMaxDepth) - 1)];
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "\x1b[38;2;%u;%u;%um", c.r, c.g, c.b);
            out += buffer;
        }
        // False again once everything is closed, since the reset above was then the last code
        // written.
        dirty = bold > 0 || italic > 0 || colorDepth > 0;
    }
};

}  // namespace

void RichText::AppendStripped(std::string& out, std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t lt = text.find('<', i);
        if (lt == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, lt - i));
        Tag tag{};
        if (ParseTag(text.substr(lt), tag)) {
            i = lt + tag.length;
        } else {
            // Only the '<' is passed on, and the search resumes right after it, so a real tag
            // further along is still found: "a<<b>c" becomes "a<c".
            out.push_back('<');
            i = lt + 1;
        }
    }
}

void RichText::AppendAnsi(std::string& out, std::string_view text) {
    AnsiState state;
    std::size_t i = 0;
    bool wrote = false;
    while (i < text.size()) {
        const std::size_t lt = text.find('<', i);
        if (lt == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, lt - i));
        Tag tag{};
        if (!ParseTag(text.substr(lt), tag)) {
            out.push_back('<');
            i = lt + 1;
            continue;
        }
        i = lt + tag.length;
        switch (tag.kind) {
            case TagKind::Color:
                if (tag.closing) {
                    // A closing tag with nothing open must not take the depth below zero, where
                    // the next opening tag would index before the array.
                    if (state.colorDepth > 0) {
                        --state.colorDepth;
                    }
                } else {
                    if (state.colorDepth < AnsiState::kMaxDepth) {
                        state.colors[static_cast<std::size_t>(state.colorDepth)] = tag;
                    } else {
                        state.colors[AnsiState::kMaxDepth - 1] = tag;
                    }
                    ++state.colorDepth;
                }
                break;
            case TagKind::Bold:
                state.bold += tag.closing ? (state.bold > 0 ? -1 : 0) : 1;
                break;
            case TagKind::Italic:
                state.italic += tag.closing ? (state.italic > 0 ? -1 : 0) : 1;
                break;
            case TagKind::Size:
                // Continues the while loop, not the switch, so no style codes are written for a
                // size tag.
                continue;  // a terminal has one size
        }
        state.Emit(out);
        wrote = true;
    }
    // A tag left open would otherwise colour whatever the caller appends next, such as the log's
    // stack trace.
    if (wrote && state.dirty) {
        out += "\x1b[0m";
    }
}

// Offsets count bytes of the original text, tags included: "a<b>b</b>" gives one run at 0 and
// another at 4. Only colour is reported, though the other tags still split runs.
void RichText::Spans(std::vector<RichTextSpan>& out, std::string_view text) {
    out.clear();
    constexpr int kMaxDepth = 16;
    std::array<Tag, kMaxDepth> colors{};
    int depth = 0;
    // Reads the colour in force at the moment of the call, so the text before a tag must be added
    // before that tag changes `depth`.
    auto add = [&](std::size_t from, std::size_t to) {
        if (to <= from) {
            return;
        }
        RichTextSpan span;
        span.offset = from;
        span.length = to - from;
        if (depth > 0) {
            const Tag& c = colors[static_cast<std::size_t>(std::min(depth, kMaxDepth) - 1)];
            span.colored = true;
            span.r = c.r;
            span.g = c.g;
            span.b = c.b;
        }
        // A '<' that was no tag joins the run before it when the colour is the same.
        if (!out.empty()) {
            RichTextSpan& last = out.back();
            // In "1 < 2" the pieces of 2, 1 and 2 bytes touch and share a colour, so they end as
            // one span of 5. Text on either side of a tag does not touch and stays apart.
            if (last.offset + last.length == from && last.colored == span.colored &&
                last.r == span.r && last.g == span.g && last.b == span.b) {
                last.length += span.length;
                return;
            }
        }
        out.push_back(span);
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t lt = text.find('<', i);
        if (lt == std::string_view::npos) {
            add(i, text.size());
            break;
        }
        add(i, lt);
        Tag tag{};
        if (!ParseTag(text.substr(lt), tag)) {
            add(lt, lt + 1);
            i = lt + 1;
            continue;
        }
        i = lt + tag.length;
        if (tag.kind != TagKind::Color) {
            continue;
        }
        if (tag.closing) {
            if (depth > 0) {
                --depth;
            }
        } else {
            // Openings beyond the sixteenth overwrite the last slot, the same one `add` reads at
            // those depths.
            colors[static_cast<std::size_t>(std::min(depth, kMaxDepth - 1))] = tag;
            ++depth;
        }
    }
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    // Stripping never lengthens the text, so this one allocation is enough.
    out.reserve(text.size());
    AppendStripped(out, text);
    return out;
}

std::string RichText::ToAnsi(std::string_view text) {
    std::string out;
    // Only a guess at the room for escape codes; the string grows if they need more.
    out.reserve(text.size() + 16);
    AppendAnsi(out, text);
    return out;
}

}  // namespace engine
