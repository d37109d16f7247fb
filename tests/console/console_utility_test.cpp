/*
 * Checks the helpers that format table rows, titles and coloured text and pass them to the running
 * console. The fixture makes a scene current, puts a console into it and collects each line its
 * backend writes, so a helper call can be compared with the exact text produced. The last two
 * tests need no console, and one of them requires that none is left.
 */
#include "src/diagnostics/console_utility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "src/console/console.h"
#include "tests/common/engine_fixture.h"

namespace {

using Words = std::vector<std::string>;

class ConsoleUtilityTest : public ::testing::Test {
protected:
    // The scene is made current before the console is added to it. The subscription comes last, so
    // lines written during the console's start are not collected.
    ConsoleUtilityTest() {
        engine::Scene::SetCurrent(&scene);
        console = &scene.CreateObject("console").AddBehaviour<console::Console>();
        console->backend()->OnWriteLine.Subscribe(
            this, [this](const std::string& line) { lines.push_back(line); });
    }
    ~ConsoleUtilityTest() override { engine::Scene::SetCurrent(nullptr); }

    rs_test::PreferencesSandbox preferences;
    engine::Scene scene;
    console::Console* console = nullptr;
    Words lines;
};

// Short texts are padded and long ones cut to the column size, and each column is framed by " | ".
// A size of 0 leaves just the frame.
TEST_F(ConsoleUtilityTest, RowsPadAndCutEveryColumn) {
    ConsoleUtility::PrintTableRow("ab", "cdefgh", 4);
    ConsoleUtility::PrintTableRow("a", "b", "c", 2);
    ConsoleUtility::PrintTableRowIndividualSize("abc", "d", 1, 3);
    ConsoleUtility::PrintTableRowIndividualSize("a", "b", "c", 0, 1, 2);
    EXPECT_EQ(lines, (Words{" | ab   | cdef | ", " | a  | b  | c  | ", " | a | d   | ",
                            " |  | b | c  | "}));
}

// The spare width is halved with the remainder dropped: "A" in 6 has 5 spare and gets 2 spaces on
// each side, so its column comes out 5 wide. Three more spaces separate the columns.
TEST_F(ConsoleUtilityTest, TitlesAreCentredWithHalfTheSpareOnEachSide) {
    ConsoleUtility::PrintTableTitles("A", "BB", 6);
    ConsoleUtility::PrintTableTitles("A", "B", "C", 1);
    ConsoleUtility::PrintTableTitlesIndividualSize("Long", "x", 2, 3);
    ConsoleUtility::PrintTableTitlesIndividualSize("a", "b", "c", 3, 0, 1);
    EXPECT_EQ(lines, (Words{"     A       BB     ", "   A   B   C   ", "   Lo    x    ",
                            "    a       c   "}));
}

// These letters take two bytes each in UTF-8. Counting bytes would split a letter at size 3 and
// upset the padding.
TEST_F(ConsoleUtilityTest, TextsAreCutByWholeCharacters) {
    ConsoleUtility::PrintTableRow("привет", "x", 3);
    ConsoleUtility::PrintTableTitles("ёж", "", 3);
    EXPECT_EQ(lines, (Words{" | при | x   | ", "   ёж        "}));
}

TEST_F(ConsoleUtilityTest, NegativeColumnSizeHoldsNothing) {
    ConsoleUtility::PrintTableRow("abc", "d", -2);
    EXPECT_EQ(lines, Words{" |  |  | "});
}

// Only the first two lines are compared, since running the command may add output of its own.
TEST_F(ConsoleUtilityTest, PrintAndRegisterCommandReachTheConsole) {
    ConsoleUtility::Print("plain");
    ConsoleUtility::Print(42);
    int calls = 0;
    ConsoleUtility::RegisterCommand("util.count", "counts", this, [&](const Words&) { ++calls; });
    console::Console::ExecuteLine("util.count");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lines[0], "plain");
    EXPECT_EQ(lines[1], "42");
}

TEST(ConsoleUtilityText, TagsWrapsAndNewLines) {
    EXPECT_EQ(ConsoleUtility::ToHex({1.0f, 0.5f, 0.0f, 0.3f}), "<color=#FF8000>");
    EXPECT_EQ(ConsoleUtility::WrapInColor("<color=#FF0000>", "hi"), "<color=#FF0000>hi</color>");
    std::string wrapped;
    // The return value counts characters, not bytes: 15 for the opening tag, 2 for the text and 8
    // for the closing tag make 25.
    EXPECT_EQ(ConsoleUtility::WrapInColor("<color=#FF0000>", "ёж", wrapped), 25);
    EXPECT_EQ(wrapped, "<color=#FF0000>ёж</color>");
    EXPECT_EQ(ConsoleUtility::DeNewLine("a\nb\n"), "a | b | ");
}

TEST(ConsoleUtilityText, PrintWithoutAConsoleDoesNothing) {
    EXPECT_EQ(console::Console::instance(), nullptr);
    ConsoleUtility::Print("nobody hears this");
    ConsoleUtility::PrintTableRow("a", "b", 2);
}

}  // namespace
