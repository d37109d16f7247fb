/*
 * Drives a console window and its backend through simulated frames and checks what they store, log
 * and draw. The tests set options, build the pair, feed in keys and text, and then read either the
 * window's own state or what the headless GUI recorded on repaint. Options and stored preferences
 * have to be in place before the build, because construction already reads them. The installed GUI
 * backend and the focused control outlive a single test, so the fixture clears both when a test
 * ends.
 */
#include "src/console/console_gui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/preferences.h"
#include "engine/gui/gui.h"
#include "engine/gui/headless_gui_backend.h"
#include "engine/runtime/screen.h"
#include "src/console/console_backend.h"
#include "src/console/console_report.h"
#include "tests/common/engine_fixture.h"
#include "tests/common/log_capture.h"

namespace {

using console::ConsoleBackend;
using console::ConsoleGui;
using engine::KeyCode;
using Kind = engine::GuiBackend::Kind;
using Words = std::vector<std::string>;

engine::GuiStyle NamedStyle(const char* name, const char* background = "") {
    engine::GuiStyle style;
    style.name = name;
    style.background = background;
    return style;
}

// A skin with every style the window looks for.
std::shared_ptr<engine::GuiSkin> FullSkin() {
    auto skin = std::make_shared<engine::GuiSkin>();
    skin->customStyles = {NamedStyle("suggestion"), NamedStyle("suggestionActive"),
                          NamedStyle("img_box", "box.png")};
    return skin;
}

// Test bodies run between SetUp and the build: change options first, then call Build, then Open if
// the test needs the input field focused.
class ConsoleGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Gui::SetBackend(&gui);
        options.skin = FullSkin();
    }
    // The window was built on a reference to the backend, so it goes first. The GUI is then
    // detached from the member it points to, which dies with the fixture, and the focus is emptied
    // so that the next test does not start with "ifield" focused.
    void TearDown() override {
        window.reset();
        backend.reset();
        engine::Gui::SetBackend(nullptr);
        engine::Gui::FocusControl("");
    }

    // Both objects get the same options, so a limit such as historyRows reaches the backend's
    // histories as well as the window's rows. The backend has to exist before the window that
    // refers to it.
    void Build(bool classic = false, bool handleLogs = true) {
        options.classicRegim = classic;
        backend = std::make_unique<ConsoleBackend>(handleLogs, options);
        window = std::make_unique<ConsoleGui>(*backend, options);
    }

    // One frame: the scripted input, the window's update and its GUI passes.
    void Frame(const std::vector<KeyCode>& keys = {}, const std::string& text = {}) {
        // Input is staged after the frame begins and before Update, so that the update and the GUI
        // passes of this same frame see it. Draw runs inside RunFrame and may be called several
        // times per frame.
        rs_test::BeginFrame();
        rs_test::StageInput(keys, text);
        window->Update();
        engine::Gui::RunFrame([this] { window->Draw(); });
        rs_test::EndFrame();
    }

    // One frame carries the key press; the 30 empty ones after it give the slide time to end, so
    // that row positions can be compared with the window at rest at 0.
    void Open() {
        Frame({KeyCode::BackQuote});
        for (int i = 0; i < 30; ++i) {
            Frame();
        }
    }

    // Sets the input as if typed, and lets a frame pass so that the suggestions follow it.
    void Type(const std::string& text) { Frame({}, text); }

    // Only the repaint pass is read. Other passes draw the same controls and would list each text
    // more than once.
    Words RepaintButtons() const { return gui.RepaintTexts(Kind::Button); }
    Words RepaintLabels() const { return gui.RepaintTexts(Kind::Label); }

    rs_test::PreferencesSandbox preferences;
    engine::HeadlessGuiBackend gui;
    console::ConsoleGuiOptions options;
    std::unique_ptr<ConsoleBackend> backend;
    std::unique_ptr<ConsoleGui> window;
};

// With nothing stored the size reads as 0, which is used as class 1, a third of the screen. The
// stored number stays the raw 0, not the class in use. The closed position lies a further 20 units
// above the window's own height.
TEST_F(ConsoleGuiTest, StoredSizeZeroGivesClassOneAndIsWrittenBack) {
    Build();
    EXPECT_EQ(window->consoleSize(), 1);
    EXPECT_TRUE(engine::Preferences::HasKey("devconsole.size"));
    EXPECT_EQ(engine::Preferences::GetInt("devconsole.size", -1), 0);
    EXPECT_FLOAT_EQ(window->ConsoleHeight(), engine::Screen::height() / 3.0f);
    EXPECT_FLOAT_EQ(window->ClosedPosition(), -(engine::Screen::height() / 3.0f + 20.0f));
}

// The value 7 is held to class 3, three quarters of the screen high, while the preference keeps 7.
// Code that needs the size in use has to ask the window, not the preferences.
TEST_F(ConsoleGuiTest, SizeIsClampedForUseAndStoredAsGiven) {
    Build();
    backend->ExecuteLine("console.size 7");
    EXPECT_EQ(window->consoleSize(), 3);
    EXPECT_EQ(engine::Preferences::GetInt("devconsole.size", -1), 7);
    EXPECT_FLOAT_EQ(window->ConsoleHeight(), engine::Screen::height() * 0.75f);
}

// The preference has to be written before Build, as the window reads it while it is constructed.
TEST_F(ConsoleGuiTest, StoredSizeIsReadAtStart) {
    engine::Preferences::SetInt("devconsole.size", 2);
    Build();
    EXPECT_EQ(window->consoleSize(), 2);
}

TEST_F(ConsoleGuiTest, FontSizeThirtyGivesThirtyFiveThirtyAndFortyTwo) {
    Build();
    EXPECT_EQ(window->suggestionStyle().fontSize, 35);
    EXPECT_EQ(window->suggestionActiveStyle().fontSize, 35);
    EXPECT_EQ(window->skin().label.fontSize, 30);
    EXPECT_EQ(window->skin().button.fontSize, 30);
    EXPECT_EQ(window->skin().textField.fontSize, 42);
}

// 35 x 1.5 = 52.5 comes out as 52, so the half is not rounded up. The active style keeps its 35.
TEST_F(ConsoleGuiTest, ButtonScaleChangesOnlyTheSuggestionStyle) {
    Build();
    backend->ExecuteLine("console.btnScale 1.5");
    EXPECT_EQ(window->suggestionStyle().fontSize, 52);
    EXPECT_EQ(window->suggestionActiveStyle().fontSize, 35);
}

// A null skin is a valid choice and stays silent, unlike a skin that lacks the styles. The capture
// starts before Build because a warning would come during construction.
TEST_F(ConsoleGuiTest, NoSkinGivesTheBuiltInStylesWithoutWarning) {
    options.skin = nullptr;
    rs_test::LogCapture log;
    Build();
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(window->suggestionStyle().name, "suggestion");
    EXPECT_EQ(window->img_box(), "img_box");
}

// The sizes derived from the font size are larger than it (30 gives 35 and 42), so the largest int
// would overflow when scaled. It is held at 2147483647 instead, and a scale that is not a number
// gives 0 rather than an undefined conversion to int.
TEST_F(ConsoleGuiTest, ExtremeFontSizesAreHeldInsteadOfOverflowing) {
    Build();
    backend->ExecuteLine("console.fontSize 2147483647");
    EXPECT_EQ(window->suggestionStyle().fontSize, 2147483647);
    EXPECT_EQ(window->skin().textField.fontSize, 2147483647);
    backend->ExecuteLine("console.btnScale nan");
    EXPECT_EQ(window->suggestionStyle().fontSize, 0);
}

// The skin exists but is empty, so all three lookups fail. They are gathered into a single warning
// that names them in a fixed order.
TEST_F(ConsoleGuiTest, MissingSkinStylesGiveOneWarning) {
    options.skin = std::make_shared<engine::GuiSkin>();
    rs_test::LogCapture log;
    Build();
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].type, engine::LogType::Warning);
    EXPECT_EQ(log.entries[0].message,
              "Console skin lacks the styles suggestion, suggestionActive, img_box; plain default "
              "styles are used in their place.");
}

// With two styles of the same name the first one wins. Comparing addresses shows that the window
// hands out the skin's own object and not a copy, so the skin has to stay alive as long as the
// style is used. The box image is the background of its style, not the style's name.
TEST_F(ConsoleGuiTest, SkinStylesAreFoundByName) {
    auto skin = FullSkin();
    skin->customStyles.push_back(NamedStyle("suggestion"));
    options.skin = skin;
    rs_test::LogCapture log;
    Build();
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(&window->suggestionStyle(), &skin->customStyles[0]);
    EXPECT_EQ(window->img_box(), "box.png");
}

// The count holds the repeats after the first line, so three equal lines give 2. The drawn label
// and the report both use that number.
TEST_F(ConsoleGuiTest, RepeatedLineShowsAsOneRowWithItsCount) {
    Build();
    backend->WriteLine("same");
    backend->WriteLine("same");
    backend->WriteLine("same");
    ASSERT_EQ(window->msgHistory().size(), 1u);
    EXPECT_EQ(window->msgHistory()[0].count, 2);
    Open();
    const Words labels = RepaintLabels();
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front(), "same   x2");
    EXPECT_EQ(console::ConsoleReportRows(*window),
              nlohmann::json::parse(R"([{"message": "same", "count": 2}])"));
}

// The history is bounded: past the limit the oldest rows go (an eighth of the limit at a
// time), the first row says how many went, and the report keeps the rest and counts the dropped.
TEST_F(ConsoleGuiTest, HistoryPastItsLimitDropsTheOldestRowsAndSaysHowMany) {
    options.historyRows = 80;
    Build();
    for (int i = 0; i < 1000; ++i) {
        backend->WriteLine("row " + std::to_string(i));
    }
    // The first row is the notice about dropped rows, which is why sizes here are one above the
    // limit and one is taken off in the sum. If 920 rows were gone, 80 would stay beside the
    // notice: 920 + 81 - 1 = 1000. Numbering starts at 0, so the oldest row left would be "row
    // 920", the same number as the count of dropped ones.
    const auto& rows = window->msgHistory();
    ASSERT_LE(rows.size(), 81u);
    EXPECT_GE(rows.size(), 71u);
    EXPECT_EQ(rows.back().msg, "row 999");
    EXPECT_EQ(window->droppedRows() + rows.size() - 1, 1000u);
    EXPECT_NE(rows.front().msg.find("(" + std::to_string(window->droppedRows()) +
                                    " older rows dropped)"),
              std::string::npos)
        << rows.front().msg;
    EXPECT_EQ(rows[1].msg, "row " + std::to_string(window->droppedRows()));
    // The backend's own output history has the same limit but holds no notice row, so its sum
    // needs no correction.
    EXPECT_LE(backend->outputHistory().size(), 80u);
    EXPECT_EQ(backend->outputHistory().back(), "row 999");
    EXPECT_EQ(backend->droppedOutput() + backend->outputHistory().size(), 1000u);

    // The report leaves the notice out: its first entry is the oldest row that is left.
    const nlohmann::json report = console::ConsoleReportRows(*window);
    EXPECT_EQ(report.size() + window->droppedRows(), 1000u);
    EXPECT_EQ(report.front()["message"], "row " + std::to_string(window->droppedRows()));
    Open();
    const Words labels = RepaintLabels();
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front(), "row 999");
}

// Lines that name no known command are recorded too, so the limit has to hold for them as well.
// The newest line is the one that survives.
TEST_F(ConsoleGuiTest, TypedLinesAreKeptWithinTheSameLimit) {
    options.historyRows = 16;
    Build();
    for (int i = 0; i < 100; ++i) {
        backend->ExecuteLine("nosuch" + std::to_string(i));
    }
    EXPECT_LE(backend->commandHistory().size(), 16u);
    EXPECT_EQ(backend->commandHistory().back(), "nosuch99");
}

// Each row gives two records, its box and then its text, so the texts sit at the odd indexes. A
// row is 1.2 x 30 = 36 high: the newest starts 36 above the bottom edge of the window and the one
// before it 72 above.
TEST_F(ConsoleGuiTest, RowsAreDrawnNewestFirstFromTheBottomOverTheirBox) {
    Build();
    backend->WriteLine("first");
    backend->WriteLine("second");
    Open();
    std::vector<engine::HeadlessGuiBackend::Record> rows;
    for (const auto& record : gui.RepaintRecords()) {
        if (record.kind == Kind::Label || record.kind == Kind::Image) {
            rows.push_back(record);
        }
    }
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows[1].text, "second");
    EXPECT_EQ(rows[3].text, "first");
    const float rowHeight = 1.2f * 30.0f;
    EXPECT_FLOAT_EQ(rows[1].rect.y, window->ConsoleHeight() - rowHeight);
    EXPECT_FLOAT_EQ(rows[3].rect.y, window->ConsoleHeight() - 2 * rowHeight);
    EXPECT_EQ(rows[0].kind, Kind::Image);
    EXPECT_FLOAT_EQ(rows[0].rect.width, static_cast<float>(engine::Screen::width()));
}

// The output history keeps "line" and one more entry that comes from running the command, hence 2.
// Clearing empties the window's rows but leaves that history alone.
TEST_F(ConsoleGuiTest, ClearEmptiesOnlyTheRows) {
    Build();
    backend->WriteLine("line");
    backend->ExecuteLine("console.clr");
    EXPECT_TRUE(window->msgHistory().empty());
    EXPECT_EQ(backend->outputHistory().size(), 2u);
}

// The text is set while the window is closed, to show that opening discards it. The event is
// static and outlives this test, and its handler writes to a local variable, so it has to be
// unsubscribed before the test returns.
TEST_F(ConsoleGuiTest, OpeningSlidesDownEmptiesTheInputAndFocusesTheField) {
    Build();
    bool heard = false;
    ConsoleGui::OnStateChanged().Subscribe(this, [&](bool open) { heard = open; });
    window->console_input("left over");
    Frame({KeyCode::BackQuote});
    EXPECT_TRUE(heard);
    EXPECT_TRUE(window->consoleShown());
    EXPECT_TRUE(window->console_input().empty());
    EXPECT_EQ(engine::Gui::GetNameOfFocusedControl(), "ifield");
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_FLOAT_EQ(window->console_currentPosition(), 0.0f);
    ConsoleGui::OnStateChanged().Unsubscribe(this);
}

// The window counts as not shown from the key press on, but drawConsole turns false only when the
// slide has ended. After that a frame leaves no GUI records at all.
TEST_F(ConsoleGuiTest, ConsoleKeyClosesAndTheSlideEndsAtTheClosedPosition) {
    Build();
    Open();
    Frame({KeyCode::BackQuote});
    EXPECT_FALSE(window->consoleShown());
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_FLOAT_EQ(window->console_currentPosition(), window->ClosedPosition());
    EXPECT_FALSE(window->drawConsole());
    EXPECT_TRUE(gui.records().empty());
}

// A duration of zero has to reach the end position within the very frame of the key press, so no
// further frames are run before the checks.
TEST_F(ConsoleGuiTest, ZeroTweenTimeOpensAndClosesAtOnce) {
    options.TweenTime = 0.0f;
    Build();
    Frame({KeyCode::BackQuote});
    EXPECT_FLOAT_EQ(window->console_currentPosition(), 0.0f);
    EXPECT_TRUE(window->drawConsole());
    Frame({KeyCode::BackQuote});
    EXPECT_FLOAT_EQ(window->console_currentPosition(), window->ClosedPosition());
    EXPECT_FALSE(window->drawConsole());
}

TEST_F(ConsoleGuiTest, TypedTextGoesIntoTheFocusedField) {
    Build();
    Open();
    Type("quit");
    EXPECT_EQ(window->console_input(), "quit");
    Frame({KeyCode::Backspace});
    EXPECT_EQ(window->console_input(), "qui");
}

// If the character got through, the line would start with a stray "`" and the first command would
// not be recognised. The Shift variant is dropped as well, even when the window is open and
// already holds text.
TEST_F(ConsoleGuiTest, TheCharacterTheConsoleKeyTypesNeverReachesTheLine) {
    Build();
    // A keyboard sends the key and then the character it types, in the same frame.
    Frame({KeyCode::BackQuote}, "`");
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_EQ(window->console_input(), "");
    Type("console.size 2");
    Frame({}, "~");  // the same key with Shift
    EXPECT_EQ(window->console_input(), "console.size 2");
    Frame({KeyCode::Return});
    EXPECT_EQ(window->consoleSize(), 2) << "the first line after opening runs";
    EXPECT_EQ(backend->commandHistory(), Words{"console.size 2"});
}

// The focus has to be let go on closing, or keys meant for the rest of the program would still go
// to the hidden field.
TEST_F(ConsoleGuiTest, ClosingGivesTheKeyboardBack) {
    Build();
    Open();
    ASSERT_EQ(engine::Gui::GetNameOfFocusedControl(), "ifield");
    Frame({KeyCode::BackQuote}, "`");
    EXPECT_EQ(engine::Gui::GetNameOfFocusedControl(), "");
}

TEST_F(ConsoleGuiTest, ReturnRunsTheInputAndEmptiesIt) {
    Build();
    Open();
    Type("console.clr");
    Frame({KeyCode::Return});
    EXPECT_TRUE(window->console_input().empty());
    EXPECT_EQ(backend->commandHistory(), Words{"console.clr"});
}

// Up goes from the newest line to older ones and does nothing while the history is empty. Down
// comes back; at the newest line one more Down ends the walk without changing the input, and only
// the Down after that selects suggestion 0.
TEST_F(ConsoleGuiTest, HistoryWalkShowsNewestFirstAndFallsThroughToSuggestions) {
    Build();
    Open();
    Frame({KeyCode::UpArrow});
    EXPECT_TRUE(window->console_input().empty());

    Type("console.clr");
    Frame({KeyCode::Return});
    Type("console.list");
    Frame({KeyCode::Return});

    Frame({KeyCode::UpArrow});
    EXPECT_EQ(window->console_input(), "console.list");
    Frame({KeyCode::UpArrow});
    EXPECT_EQ(window->console_input(), "console.clr");
    Frame({KeyCode::DownArrow});
    EXPECT_EQ(window->console_input(), "console.list");
    Frame({KeyCode::DownArrow});
    EXPECT_EQ(window->console_input(), "console.list");
    EXPECT_EQ(window->currentSuggestionIndex(), -1);
    Frame({KeyCode::DownArrow});
    EXPECT_EQ(window->currentSuggestionIndex(), 0);
}

// A label is the part of the names up to their next dot, so "con" offers just "console.", and
// "console." offers the words behind it. Once the input is a whole name, ENTER takes the place of
// the labels.
TEST_F(ConsoleGuiTest, GroupedLabelsFollowTheWordsOfTheNames) {
    Build();
    Open();
    Type("con");
    EXPECT_EQ(RepaintButtons(), (Words{"DEL", "console."}));

    gui.PressButton("console.");
    // This frame handles the press and changes the input. The labels follow the new input one
    // frame later, so a second frame runs before they are read.
    Frame();
    EXPECT_EQ(window->console_input(), "console.");
    Frame();
    EXPECT_EQ(RepaintButtons(), (Words{"DEL", "list", "fontSize", "btnScale", "size", "clr"}));

    gui.PressButton("list");
    Frame();
    EXPECT_EQ(window->console_input(), "console.list");
    Frame();
    EXPECT_EQ(RepaintButtons(), (Words{"DEL", "ENTER"}));

    gui.PressButton("ENTER");
    Frame();
    EXPECT_TRUE(window->console_input().empty());
    EXPECT_EQ(backend->commandHistory(), Words{"console.list"});
}

TEST_F(ConsoleGuiTest, GroupedTabCompletesWithTheFirstLabel) {
    Build();
    Open();
    Type("con");
    Frame({KeyCode::Tab});
    EXPECT_EQ(window->console_input(), "console.");
}

TEST_F(ConsoleGuiTest, DelButtonEmptiesTheInput) {
    Build();
    Open();
    Type("quit");
    gui.PressButton("DEL");
    Frame();
    EXPECT_TRUE(window->console_input().empty());
}

// With no history to walk, the first Down selects index 0 and the second index 1. The selected
// label drops out of the button records, because it is drawn as another kind of control in the
// active style.
TEST_F(ConsoleGuiTest, SelectedGroupedLabelIsDrawnInTheActiveStyle) {
    Build();
    Open();
    Type("console.");
    Frame({KeyCode::DownArrow});
    Frame({KeyCode::DownArrow});
    EXPECT_EQ(window->currentSuggestionIndex(), 1);
    EXPECT_EQ(window->currentSuggestion(), "fontSize");
    EXPECT_EQ(RepaintButtons(), (Words{"DEL", "list", "btnScale", "size", "clr"}));
}

// One row of the Tab table: the name becomes the test's suffix, so it must be unique and made of
// letters, digits or underscores.
struct TabCase {
    const char* name;
    const char* typed;
    const char* completed;
};

class ClassicTabTest : public ConsoleGuiTest, public ::testing::WithParamInterface<TabCase> {};

// "console.l" has no further dot ahead and is completed to the full name, while "con" stops after
// the dot in "console.". A text that sorts behind every name, such as "zzz", falls back to the
// last one instead of finding nothing.
TEST_P(ClassicTabTest, CompletesToTheNearestNameCutAfterItsNextDot) {
    Build(true);
    Open();
    Type(GetParam().typed);
    Frame({KeyCode::Tab});
    EXPECT_EQ(window->console_input(), GetParam().completed);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClassicTabTest,
                         ::testing::Values(TabCase{"CompletesTheName", "console.l", "console.list"},
                                           TabCase{"CutsAfterTheNextDot", "con", "console."},
                                           TabCase{"WholeNameStays", "console.list",
                                                   "console.list"},
                                           TabCase{"PastTheLastGivesTheLast", "zzz", "quit"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only one name starts with "console.s", so there are two records: the name and its description.
// The grey 0.5 becomes 80 in hex and wraps just the typed part, leaving "ize" outside the tag. The
// description starts 5 units behind the end of the name, at half opacity.
TEST_F(ConsoleGuiTest, ClassicSuggestionsShowTheTypedPartGreyAndDescriptions) {
    options.colors.suggestionGreyed = {0.5f, 0.5f, 0.5f, 1.0f};
    Build(true);
    Open();
    Type("console.s");
    std::vector<engine::HeadlessGuiBackend::Record> suggestions;
    for (const auto& record : gui.RepaintRecords()) {
        if (record.kind == Kind::Label && record.style == "suggestion") {
            suggestions.push_back(record);
        }
    }
    ASSERT_EQ(suggestions.size(), 2u);
    EXPECT_EQ(suggestions[0].text, "<color=#808080>console.s</color>ize");
    EXPECT_EQ(suggestions[1].text, "Only 1,2,3");
    EXPECT_FLOAT_EQ(suggestions[1].color.a, 0.5f);
    EXPECT_FLOAT_EQ(suggestions[1].rect.x, suggestions[0].rect.x + suggestions[0].rect.width + 5);
}

// Return runs the selected suggestion and not the typed "console.c". Afterwards the selection is
// back at -1, so the next Return cannot run it again.
TEST_F(ConsoleGuiTest, ClassicSelectionRunsOnReturn) {
    Build(true);
    Open();
    Type("console.c");
    Frame({KeyCode::DownArrow});
    EXPECT_EQ(window->currentSuggestion(), "console.clr");
    Frame({KeyCode::Return});
    EXPECT_EQ(backend->commandHistory(), Words{"console.clr"});
    EXPECT_EQ(window->currentSuggestionIndex(), -1);
    EXPECT_TRUE(window->console_input().empty());
}

// An exception from a command has to stop inside the window. It becomes a tagged row and an
// untagged error in the log, and the next line typed runs as usual.
TEST_F(ConsoleGuiTest, FailingLineEmptiesTheInputAndShowsAsAnErrorRow) {
    Build();
    rs_test::LogCapture log;
    int owner = 0;
    backend->RegisterCommand("test.fail", &owner,
                             [](const Words&) { throw std::runtime_error("it broke"); });
    Open();
    Type("test.fail");
    EXPECT_NO_THROW(Frame({KeyCode::Return}));
    EXPECT_TRUE(window->console_input().empty());
    EXPECT_EQ(window->msgHistory().back().msg, "<color=#FFFFFF>[ERR]: it broke</color>");
    ASSERT_FALSE(log.entries.empty());
    EXPECT_EQ(log.entries.back().type, engine::LogType::Error);
    EXPECT_EQ(log.entries.back().message, "it broke");
    Type("console.clr");
    Frame({KeyCode::Return});
    EXPECT_TRUE(window->msgHistory().empty());
}

// A value that cannot be read as a number leaves the size as it was and is reported like a failing
// command.
TEST_F(ConsoleGuiTest, BadVariableValueFromTheWindowIsAnErrorRow) {
    Build();
    Open();
    Type("console.size x");
    EXPECT_NO_THROW(Frame({KeyCode::Return}));
    EXPECT_EQ(window->consoleSize(), 1);
    EXPECT_EQ(window->msgHistory().back().msg,
              "<color=#FFFFFF>[ERR]: Input string was not in a correct format.</color>");
}

// Rows outside the visible part are skipped, so the cost of a frame depends on the window's height
// and not on the history. At 36 per row, the labels drawn must still cover the full height, or a
// gap would show.
TEST_F(ConsoleGuiTest, OnlyRowsInTheScrolledWindowAreDrawn) {
    Build();
    for (int i = 0; i < 2000; ++i) {
        backend->WriteLine("row " + std::to_string(i));
    }
    Open();
    const Words labels = RepaintLabels();
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front(), "row 1999");
    EXPECT_LT(labels.size(), 100u) << "a window's worth of rows, not the whole history";
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "row 0"), 0);
    const float rowHeight = 1.2f * 30.0f;
    const int shown = static_cast<int>(labels.size());
    EXPECT_GE(shown * rowHeight, window->ConsoleHeight()) << "the window is filled";
}

// Every typed character is a pass that draws the growing line; the recorder keeps a bounded
// number of them, or a long line would cost memory growing with the square of its length.
TEST_F(ConsoleGuiTest, ALongTypedLineKeepsTheRecordsOfAFrameBounded) {
    Build();
    Open();
    const std::string line(5000, 'x');
    Type(line);
    EXPECT_EQ(window->console_input(), line);
    // The bound is 64 x 40 = 2560, well under the 5000 characters typed, so keeping even one
    // record per character would fail here.
    EXPECT_LT(gui.records().size(), 64u * 40u);
    const Words repaint = gui.RepaintTexts(Kind::TextField);
    ASSERT_FALSE(repaint.empty()) << "the closing repaint is always recorded";
    EXPECT_EQ(repaint.back(), line);
}

// Repeats share one row but still count for the scroll position: two equal lines give 2 x 36 = 72.
// The position follows new lines even while the window is closed.
TEST_F(ConsoleGuiTest, NewLinesScrollToTheBottomOfTheWholeHistory) {
    Build();
    backend->WriteLine("a");
    backend->WriteLine("a");
    EXPECT_FLOAT_EQ(window->consoleScrollPosition().y, 2 * 1.2f * 30.0f);
}

}  // namespace
