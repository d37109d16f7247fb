/*
 * Checks how rich-text tags are stripped or turned into terminal colours, and how the log formats,
 * counts, filters, holds back and delivers its messages. The log is driven through static calls,
 * so its listeners, counts, output and row filter are shared by the tests in the process. A test
 * that redirects the output or filters rows therefore puts the setting back, and one that needs
 * exact counts resets them or compares with an earlier value. Listeners are subscribed by address
 * and must be withdrawn before they go out of scope.
 */
#include "engine/runtime/log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/runtime/rich_text.h"
#include "tests/common/case_name.h"
#include "tests/common/log_capture.h"

namespace {

using engine::RichText;

struct TagCase {
    const char* text;
    const char* stripped;
    const char* ansi;
};

class RichTextTest : public ::testing::TestWithParam<TagCase> {};

TEST_P(RichTextTest, TagsAreStrippedOrBecomeTerminalColours) {
    const TagCase& c = GetParam();
    EXPECT_EQ(RichText::Strip(c.text), c.stripped);
    EXPECT_EQ(RichText::ToAnsi(c.text), c.ansi);
}

// A terminal reset ends every style at once, so closing an inner colour must be followed by the
// outer one again: after "b" the expected text has a reset and then 0;255;0 before "c". An
// eight-digit colour gives the same codes as six digits, its last pair being ignored. Sizes leave
// no code at all, and an unclosed colour still ends with a reset. A colour that cannot be parsed
// stays as text, while its closing tag is still removed.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextTest,
    ::testing::Values(
        TagCase{"plain", "plain", "plain"},
        TagCase{"<color=#FF0000>red</color> text", "red text",
                "\x1b[0m\x1b[38;2;255;0;0mred\x1b[0m text"},
        TagCase{"<color=#00FF00FF>a<color=#0000FF>b</color>c</color>", "abc",
                "\x1b[0m\x1b[38;2;0;255;0ma\x1b[0m\x1b[38;2;0;0;255mb\x1b[0m\x1b[38;2;0;255;0mc"
                "\x1b[0m"},
        TagCase{"<b>bold</b>", "bold", "\x1b[0m\x1b[1mbold\x1b[0m"},
        TagCase{"<size=20>big</size>", "big", "big"},
        TagCase{"unclosed <color=red>x", "unclosed x",
                "unclosed \x1b[0m\x1b[38;2;255;0;0mx\x1b[0m"},
        TagCase{"a < b and <notatag> c", "a < b and <notatag> c", "a < b and <notatag> c"},
        TagCase{"<color=#GG0000>bad</color>", "<color=#GG0000>bad", "<color=#GG0000>bad\x1b[0m"}),
    [](const ::testing::TestParamInfo<TagCase>& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so the tagged
        // texts cannot be used as they are.
        return rs_test::CaseName(info.param.text, info.index);
    });

TEST(Log, LineShowsTheKindAndStripsTagsWithoutColours) {
    EXPECT_EQ(engine::Log::FormatLine(engine::LogType::Warning, "<color=#FFFF00>careful</color>",
                                      "", false),
              "warning: careful");
    // A stack trace that is not empty goes on its own indented line; the empty one above adds no
    // line.
    EXPECT_EQ(engine::Log::FormatLine(engine::LogType::Exception, "boom", "Foo.Update", false),
              "exception: boom\n  at Foo.Update");
}

TEST(Log, SubscribersGetTheRawMessageAndItsKind) {
    rs_test::LogCapture log;
    engine::Log::Error("<color=#FF0000>bad</color>");
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].message, "<color=#FF0000>bad</color>");
    EXPECT_EQ(log.entries[0].type, engine::LogType::Error);
}

TEST(Log, CountsEachKind) {
    rs_test::LogCapture log;
    // Messages logged by earlier tests are in the same counters, so exact numbers need a reset
    // first.
    engine::Log::ResetCounts();
    engine::Log::Message("a");
    engine::Log::Warning("b");
    engine::Log::Warning("c");
    engine::Log::Exception(std::runtime_error("d"));
    EXPECT_EQ(engine::Log::count(engine::LogType::Log), 1);
    EXPECT_EQ(engine::Log::count(engine::LogType::Warning), 2);
    EXPECT_EQ(engine::Log::count(engine::LogType::Exception), 1);
    EXPECT_EQ(engine::Log::count(engine::LogType::Error), 0);
}

// Changes the listener list and logs again from inside a delivery, the two things that could upset
// a loop over the listeners or make it recurse.
class SelfRemover final : public engine::ILogListener {
public:
    void OnLogMessage(const std::string&, const std::string&, engine::LogType) override {
        ++heard;
        engine::Log::Unsubscribe(this);
        engine::Log::Message("said while listening");
    }
    int heard = 0;
};

TEST(Log, ListenerMayUnsubscribeAndLogWhileBeingCalled) {
    rs_test::LogCapture log;
    SelfRemover remover;
    engine::Log::Subscribe(&remover);
    engine::Log::Message("first");
    engine::Log::Message("second");
    // Only "first" is heard, since the call for it unsubscribes. Had the nested message been
    // delivered too, the capture would hold three entries instead of two.
    EXPECT_EQ(remover.heard, 1);
    // The message written from inside a listener reaches the output and counts but no listener.
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(log.entries[0].message, "first");
    EXPECT_EQ(log.entries[1].message, "second");
}

class Thrower final : public engine::ILogListener {
public:
    void OnLogMessage(const std::string&, const std::string&, engine::LogType) override {
        throw std::runtime_error("listener broke");
    }
};

TEST(Log, ThrowingListenerDoesNotStopTheOthersOrTheLog) {
    Thrower thrower;
    engine::Log::Subscribe(&thrower);
    rs_test::LogCapture log;  // subscribed after the thrower
    engine::Log::Message("one");
    engine::Log::Message("two");
    // Comes before the ASSERT, which returns from the test when it fails and would leave the log
    // with a pointer to a dead local.
    engine::Log::Unsubscribe(&thrower);
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(log.entries[1].message, "two");
}

}  // namespace

namespace {

// What the log wrote to its output while `write` ran.
template <class Write>
std::string OutputOf(Write write) {
    std::FILE* file = std::tmpfile();
    engine::Log::SetOutput(file, false);
    write();
    // The log must let go of the file before it is closed below, or later messages would be
    // written to a closed stream.
    engine::Log::SetOutput(stderr);
    std::string text;
    // The position is at the end after writing, and a stream needs repositioning between writing
    // and reading.
    std::rewind(file);
    // The int keeps EOF apart from the byte 0xFF, which a char could confuse with it.
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        text.push_back(static_cast<char>(c));
    }
    std::fclose(file);
    return text;
}

// Without every row the output keeps what a person at a terminal reads; subscribers (the console
// window, the report) and the counts still get everything.
TEST(Log, WithoutEveryRowTheOutputKeepsWarningsErrorsAndNotices) {
    rs_test::LogCapture log;
    engine::Log::ShowEveryRow(false);
    const std::string out = OutputOf([] {
        engine::Log::Message("a debug row");
        engine::Log::Notice("game: window open");
        engine::Log::Warning("careful");
        engine::Log::Error("bad");
    });
    engine::Log::ShowEveryRow(true);
    EXPECT_EQ(out, "game: window open\nwarning: careful\nerror: bad\n");
    // All four messages arrive here although only three lines were printed: the filter acts on the
    // output alone.
    EXPECT_EQ(log.entries.size(), 4u);
    EXPECT_EQ(OutputOf([] { engine::Log::Message("a debug row"); }), "a debug row\n")
        << "every row by default";
}

TEST(Log, AHoldKeepsWhatIsWrittenUntilItIsReleased) {
    rs_test::LogCapture log;
    // Taken as a baseline, so the check below holds whatever earlier tests logged.
    const int errors = engine::Log::count(engine::LogType::Error);
    std::string out = OutputOf([] {
        // Lives inside the lambda so that it ends while the temporary file is still the output;
        // anything it let through would show up in the text.
        engine::LogHold hold;
        engine::Log::Warning("first");
        engine::Log::Error("the reason");
        EXPECT_EQ(hold.held().size(), 2u);
        // The warning came first but is passed over, as only an error counts here.
        EXPECT_EQ(hold.firstError(), "the reason");
    });
    EXPECT_EQ(out, "") << "a hold that ends unreleased drops what it kept";
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(engine::Log::count(engine::LogType::Error), errors);

    out = OutputOf([] {
        engine::LogHold outer;
        {
            engine::LogHold inner;
            engine::Log::Error("inner");
            inner.Release();  // into the outer hold
        }
        EXPECT_EQ(outer.held().size(), 1u);
        outer.Release();
        // The outer hold is still in scope but already released, so this message goes straight
        // out, behind the row that was held.
        engine::Log::Message("after");
    });
    EXPECT_EQ(out, "error: inner\nafter\n");
    EXPECT_EQ(log.entries.size(), 2u);
}

}  // namespace
