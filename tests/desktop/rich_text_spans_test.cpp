/*
 * Checks how rich text markup is split into coloured spans. RunsOf turns the offsets from
 * RichText::Spans into pieces of text with their colour, which the table cases compare with the
 * expected runs. The joined runs are also held against RichText::Strip, so the two functions have
 * to agree on what is visible. A separate test covers very deep nesting.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/rich_text.h"

namespace engine {
namespace {

// Equality compares r, g and b even when colored is false, so uncoloured runs are expected with
// zeros.
struct ColorRun {
    std::string text;
    bool colored;
    int r, g, b;
    friend bool operator==(const ColorRun&, const ColorRun&) = default;
};

// Span offsets count bytes in the original text, tags included, so the pieces are cut from that
// and not from the stripped text.
std::vector<ColorRun> RunsOf(const std::string& text) {
    std::vector<RichTextSpan> spans;
    RichText::Spans(spans, text);
    std::vector<ColorRun> runs;
    for (const RichTextSpan& s : spans) {
        runs.push_back({text.substr(s.offset, s.length), s.colored, s.r, s.g, s.b});
    }
    return runs;
}

struct SpanCase {
    const char* name;
    std::string text;
    std::vector<ColorRun> runs;
};

// Cases print as their name in test lists and failures.
inline void PrintTo(const SpanCase& c, std::ostream* out) {
    *out << c.name;
}

class RichTextSpans : public ::testing::TestWithParam<SpanCase> {};

TEST_P(RichTextSpans, SplitTheVisibleTextByColour) {
    const std::vector<ColorRun> runs = RunsOf(GetParam().text);
    // Stops here on a mismatch, as the loop below indexes both lists by the same i.
    ASSERT_EQ(runs.size(), GetParam().runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i], GetParam().runs[i]) << "run " << i << ": \"" << runs[i].text << "\"";
    }
    // The runs hold exactly the visible text.
    std::string joined;
    for (const ColorRun& r : runs) {
        joined += r.text;
    }
    EXPECT_EQ(joined, RichText::Strip(GetParam().text));
}

// In Hex, FF, 80 and 00 become 255, 128 and 0. In NamedAndNested, closing lime brings red back for
// z. StyleTagsVanish expects three runs of equal colour, since a tag ends a run even when the
// colour stays the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextSpans,
    ::testing::Values(
        SpanCase{"Plain", "hello", {{"hello", false, 0, 0, 0}}}, SpanCase{"Empty", "", {}},
        SpanCase{"Hex",
                 "a<color=#FF8000>b</color>c",
                 {{"a", false, 0, 0, 0}, {"b", true, 255, 128, 0}, {"c", false, 0, 0, 0}}},
        SpanCase{"NamedAndNested",
                 "<color=red>x<color=lime>y</color>z</color>",
                 {{"x", true, 255, 0, 0}, {"y", true, 0, 255, 0}, {"z", true, 255, 0, 0}}},
        SpanCase{"StyleTagsVanish",
                 "<b>bo</b><i>ld</i><size=20>!</size>",
                 {{"bo", false, 0, 0, 0}, {"ld", false, 0, 0, 0}, {"!", false, 0, 0, 0}}},
        SpanCase{"StrayBracketStays",
                 "1 < 2 <color=blue>ok",
                 {{"1 < 2 ", false, 0, 0, 0}, {"ok", true, 0, 0, 255}}},
        SpanCase{"UnknownTagIsText", "<colour=red>x", {{"<colour=red>x", false, 0, 0, 0}}},
        SpanCase{"ExtraCloseIsHarmless", "</color>a", {{"a", false, 0, 0, 0}}}),
    [](const ::testing::TestParamInfo<SpanCase>& info) { return info.param.name; });

// Opens 21 colours and closes 31, so ten closes have nothing left to match and the last word must
// still come out uncoloured. The 20 red tags enclose no text of their own directly, hence only two
// runs.
TEST(RichTextSpansDepth, NestingDeeperThanTheStackKeepsTheInnermostColour) {
    std::string text;
    for (int i = 0; i < 20; ++i) {
        text += "<color=red>";
    }
    text += "<color=blue>deep</color>";
    for (int i = 0; i < 30; ++i) {
        text += "</color>";
    }
    text += "plain";
    const std::vector<ColorRun> runs = RunsOf(text);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], (ColorRun{"deep", true, 0, 0, 255}));
    EXPECT_EQ(runs[1], (ColorRun{"plain", false, 0, 0, 0}));
}

}  // namespace
}  // namespace engine
