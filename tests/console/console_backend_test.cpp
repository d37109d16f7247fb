/*
 * Drives a ConsoleBackend directly, without a scene or a window, and checks what each line writes,
 * records and calls. Tests register callbacks under an owner, run text through ExecuteLine, and
 * compare the new part of the output history and the values the callbacks stored. Commands and
 * variables share one set of names but differ when owners leave: a command goes with its last
 * owner, while a variable stays until it is unregistered itself. The last tests cover mirroring of
 * the engine log, which the fixture switches off.
 */
#include "src/console/console_backend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "tests/common/log_capture.h"

namespace {

using console::ConsoleBackend;
using console::ConsoleGuiOptions;
using Words = std::vector<std::string>;

// The default options colour text white, so expected lines are built from this tag.
const std::string kWhiteTag = "<color=#FFFFFF>";

class ConsoleBackendTest : public ::testing::Test {
protected:
    // With false the engine log is not mirrored, so the history holds just what the backend itself
    // writes.
    ConsoleBackendTest() : backend(false, ConsoleGuiOptions{}) {}

    // Output written since the fixture was built (or since the last call).
    Words TakeOutput() {
        const auto& history = backend.outputHistory();
        Words lines(history.begin() + static_cast<std::ptrdiff_t>(seen), history.end());
        seen = history.size();
        return lines;
    }

    ConsoleBackend backend;
    std::size_t seen = 0;
    // The addresses of these two serve as owner identities; their values are never used.
    int ownerA = 0;
    int ownerB = 0;
};

TEST_F(ConsoleBackendTest, EchoesARecognisedLineInTheCommandColour) {
    std::vector<Words> calls;
    backend.RegisterCommand("test.echo", &ownerA,
                            [&](const Words& words) { calls.push_back(words); });
    backend.ExecuteLine("test.echo a b");
    EXPECT_EQ(TakeOutput(), Words{kWhiteTag + "[CMD]: test.echo a b</color>"});
    ASSERT_EQ(calls.size(), 1u);
    // The callback gets the command name as word zero, so its arguments start at index 1.
    EXPECT_EQ(calls[0], (Words{"test.echo", "a", "b"}));
    EXPECT_EQ(backend.commandHistory(), Words{"test.echo a b"});
}

TEST_F(ConsoleBackendTest, UnrecognisedNameIsReportedAndRecorded) {
    backend.ExecuteLine("nothing here");
    EXPECT_EQ(TakeOutput(),
              Words{"<color=red>Unrecognised command or variable name: nothing</color>"});
    // A line that names nothing known still enters the command history, although it gets the error
    // in place of the echo.
    EXPECT_EQ(backend.commandHistory(), Words{"nothing here"});
}

TEST_F(ConsoleBackendTest, EmptyOrAllSpaceLineChangesNothing) {
    backend.ExecuteLine("");
    backend.ExecuteLine("    ");
    EXPECT_TRUE(TakeOutput().empty());
    EXPECT_TRUE(backend.commandHistory().empty());
}

TEST_F(ConsoleBackendTest, LeadingSpaceGivesAnEmptyWordZero) {
    Words received;
    backend.RegisterCommand("test.words", &ownerA, [&](const Words& words) { received = words; });
    backend.ExecuteLine(" test.words  x");
    // Each single space separates two words, so the leading space and the doubled one each leave
    // an empty word. The command is still found, which means the name is not simply taken from
    // word zero.
    EXPECT_EQ(received, (Words{"", "test.words", "", "x"}));
}

TEST_F(ConsoleBackendTest, ExtraWordsAfterQuitStillQuit) {
    backend.ExecuteLine("quit now please");
    EXPECT_TRUE(engine::Application::isQuitting());
    // The quit request is global state and is cleared as soon as it has been checked.
    engine::Application::Reset();
}

TEST_F(ConsoleBackendTest, FailingCommandIsRecordedAndTheFailureGoesOn) {
    backend.RegisterCommand("test.fail", &ownerA,
                            [](const Words&) { throw std::runtime_error("broken"); });
    // The backend does not swallow what a callback throws; the caller of ExecuteLine has to handle
    // it. The line is in the history all the same.
    EXPECT_THROW(backend.ExecuteLine("test.fail"), std::runtime_error);
    EXPECT_EQ(backend.commandHistory(), Words{"test.fail"});
}

TEST_F(ConsoleBackendTest, ExecutedCommandEventCarriesLineAndEntry) {
    std::string heard;
    backend.OnExecutedCommand.Subscribe(this,
                                        [&](const std::string& line, console::Command& command) {
                                            heard = line + "|" + command.name();
                                        });
    backend.ExecuteLine("console.list");
    EXPECT_EQ(heard, "console.list|console.list");
}

TEST_F(ConsoleBackendTest, ListWritesEveryNameWithItsDescriptionInOrdinalOrder) {
    backend.RegisterCommand(
        "a.first", &ownerA, [](const Words&) {}, "does things");
    backend.ExecuteLine("console.list");
    const Words output = TakeOutput();
    // The three entries are the echo, the heading and one string that holds the whole list, with a
    // newline after each name. An entry without a description still gets its empty colour tags.
    ASSERT_EQ(output.size(), 3u);
    EXPECT_EQ(output[1], "All Commands : ");
    EXPECT_EQ(output[2], "a.first - " + kWhiteTag + "does things</color>\n" + "console.list - " +
                             kWhiteTag + "</color>\n" + "quit - " + kWhiteTag + "</color>\n");
}

TEST_F(ConsoleBackendTest, CommandWithoutCallbackSaysSo) {
    // This command is never registered and is run directly, as registration always supplies a
    // callback here. The message quotes the whole line, not just the name.
    console::Command bare("bare", "", &backend);
    bare.Execute("bare 1");
    EXPECT_EQ(TakeOutput(), Words{"Missing target method for command: bare 1"});
}

TEST_F(ConsoleBackendTest, TwoOwnersOfOneCommandBothRunInAttachOrder) {
    std::string order;
    backend.RegisterCommand("test.shared", &ownerA, [&](const Words&) { order += "A"; });
    backend.RegisterCommand("test.shared", &ownerB, [&](const Words&) { order += "B"; });
    backend.ExecuteLine("test.shared");
    EXPECT_EQ(order, "AB");

    // Removal takes away one owner's callback, not the command. The next run therefore adds just
    // "B", turning "AB" into "ABB", and the name stays available to completion until the second
    // owner leaves.
    backend.RemoveCommandIfExists("test.shared", &ownerA);
    backend.ExecuteLine("test.shared");
    EXPECT_EQ(order, "ABB");
    EXPECT_TRUE(backend.commandsTrie().ContainsKey("test.shared"));

    backend.RemoveCommandIfExists("test.shared", &ownerB);
    EXPECT_FALSE(backend.masterDictionary().ContainsKey("test.shared"));
    EXPECT_FALSE(backend.commandsTrie().ContainsKey("test.shared"));
    // Discards the echoes of the earlier runs so that the next check sees one line.
    TakeOutput();
    backend.ExecuteLine("test.shared");
    EXPECT_EQ(TakeOutput(),
              Words{"<color=red>Unrecognised command or variable name: test.shared</color>"});
}

TEST_F(ConsoleBackendTest, SecondCallbackFromTheSameOwnerIsAnErrorAndTheFirstStays) {
    int calls = 0;
    backend.RegisterCommand("test.once", &ownerA, [&](const Words&) { ++calls; });
    // A repeated owner is treated as a programming error and throws, unlike a clash between kinds
    // of entry, which is only logged. The callback already attached must survive the throw.
    EXPECT_THROW(backend.RegisterCommand("test.once", &ownerA, [](const Words&) {}),
                 std::logic_error);
    backend.ExecuteLine("test.once");
    EXPECT_EQ(calls, 1);
}

TEST_F(ConsoleBackendTest, RemovingWithAStrangerChangesNothing) {
    int calls = 0;
    backend.RegisterCommand("test.keep", &ownerA, [&](const Words&) { ++calls; });
    // Neither an owner that never attached nor a name that doesn't exist is an error, so callers
    // may remove without checking first.
    backend.RemoveCommandIfExists("test.keep", &ownerB);
    backend.RemoveCommandIfExists("no.such", &ownerA);
    backend.ExecuteLine("test.keep");
    EXPECT_EQ(calls, 1);
}

TEST_F(ConsoleBackendTest, CallbackMayRemoveItsOwnCommandWhileRunning) {
    int calls = 0;
    // The command is removed while its own callback is still on the stack. Changes to ExecuteLine
    // or to removal must keep the running callback usable until it returns.
    backend.RegisterCommand("test.self", &ownerA, [&](const Words&) {
        ++calls;
        backend.RemoveCommandIfExists("test.self", &ownerA);
    });
    backend.ExecuteLine("test.self");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(backend.masterDictionary().ContainsKey("test.self"));
}

class ConsoleVariableTest : public ConsoleBackendTest {
protected:
    // Registers the variable that the tests below share, then moves the output cursor past
    // anything written so far.
    void SetUp() override {
        backend.RegisterVariable<int>([this](int value) { size = value; }, &ownerA, "console.size",
                                      "Only 1,2,3");
        TakeOutput();
    }

    int size = 0;
};

TEST_F(ConsoleVariableTest, OneValueSetsAndConfirms) {
    backend.ExecuteLine("console.size 2");
    // A single value is confirmed with "has been set to", whereas a line with dropped values ends
    // in "is set to". The two wordings are distinct on purpose in these checks.
    EXPECT_EQ(TakeOutput(), (Words{kWhiteTag + "[CMD]: console.size 2</color>",
                                   "console.size has been set to 2"}));
    EXPECT_EQ(size, 2);
}

TEST_F(ConsoleVariableTest, TwoValuesWarnAboutTheDroppedOne) {
    backend.ExecuteLine("console.size 2 3");
    // The count runs straight into the next word, and each dropped value follows on its own line
    // in quotes. The first value is still applied.
    EXPECT_EQ(TakeOutput(), (Words{kWhiteTag + "[CMD]: console.size 2 3</color>",
                                   "Warning: 1additional parameters will be dropped:", "\"3\"",
                                   "console.size is set to 2"}));
    EXPECT_EQ(size, 2);
}

TEST_F(ConsoleVariableTest, NameAloneWritesNothingAfterTheEcho) {
    backend.ExecuteLine("console.size");
    // Without a value the setter is not called, and the current value is not printed either.
    EXPECT_EQ(TakeOutput(), Words{kWhiteTag + "[CMD]: console.size</color>"});
    EXPECT_EQ(size, 0);
}

TEST_F(ConsoleVariableTest, ValueThatDoesNotConvertFailsAndKeepsTheValue) {
    backend.ExecuteLine("console.size 2");
    // A variable registered in code lets the conversion error out to the caller, before any setter
    // runs. Variables declared by macro write a message instead. The failed line is recorded
    // either way here.
    EXPECT_THROW(backend.ExecuteLine("console.size big"), console::ConversionError);
    EXPECT_EQ(size, 2);
    EXPECT_EQ(backend.commandHistory().back(), "console.size big");
}

TEST_F(ConsoleVariableTest, SecondSetterFromTheSameOwnerIsAnError) {
    EXPECT_THROW(backend.RegisterVariable<int>([](int) {}, &ownerA, "console.size"),
                 std::logic_error);
}

TEST_F(ConsoleVariableTest, SettersOfTwoOwnersBothRunAndTheVariableOutlivesThem) {
    int other = 0;
    backend.RegisterVariable<int>([&](int value) { other = value; }, &ownerB, "console.size");
    backend.ExecuteLine("console.size 3");
    EXPECT_EQ(size, 3);
    EXPECT_EQ(other, 3);

    // Removing both setters leaves the name registered, unlike a command. The later line is
    // accepted but reaches no setter, so size keeps 3.
    backend.UnregisterVariable<int>("console.size", &ownerA);
    backend.UnregisterVariable<int>("console.size", &ownerB);
    EXPECT_TRUE(backend.masterDictionary().ContainsKey("console.size"));
    backend.ExecuteLine("console.size 1");
    EXPECT_EQ(size, 3);
}

TEST_F(ConsoleVariableTest, UnregisteringTheVariableRemovesItsName) {
    // The dictionary holds entries by their base type, so the cast is needed to select the
    // overload that takes the variable itself and removes its name. The reference refers to an
    // entry that this call erases and must not be used afterwards.
    const auto& entry = *backend.variableDictionary().at("console.size");
    backend.UnregisterVariable(dynamic_cast<const console::Variable<int>&>(entry));
    EXPECT_FALSE(backend.masterDictionary().ContainsKey("console.size"));
    EXPECT_FALSE(backend.commandsTrie().ContainsKey("console.size"));
}

TEST_F(ConsoleVariableTest, ClashingRegistrationsAreRefusedWithAnError) {
    rs_test::LogCapture log;
    // Three clashes follow: another value type under the same name, a variable under a command's
    // name, and a command under a variable's name. Each logs an error and leaves the existing
    // entry as it was.
    backend.RegisterVariable<float>([](float) {}, &ownerB, "console.size");
    backend.RegisterVariable<int>([](int) {}, &ownerB, "quit");
    backend.RegisterCommand("console.size", &ownerB, [](const Words&) {});
    ASSERT_EQ(log.entries.size(), 3u);
    for (const auto& entry : log.entries) {
        EXPECT_EQ(entry.type, engine::LogType::Error);
    }
    EXPECT_EQ(log.entries[0].message,
              "Console variable 'console.size' was not registered: the name already belongs to "
              "another kind of console entry.");
    backend.ExecuteLine("console.size 2");
    EXPECT_EQ(size, 2);
}

TEST_F(ConsoleVariableTest, UnregisteringANonVariableDoesNothing) {
    backend.UnregisterVariable<int>("quit", &ownerA);
    // The value type must match too: asking for float does not touch the int variable, whose
    // setter still works below.
    backend.UnregisterVariable<float>("console.size", &ownerA);
    EXPECT_TRUE(backend.commandDictionary().ContainsKey("quit"));
    backend.ExecuteLine("console.size 2");
    EXPECT_EQ(size, 2);
}

struct BoolCase {
    const char* name;
    const char* word;
    bool expected;
};

class BoolVariableTest : public ConsoleBackendTest,
                         public ::testing::WithParamInterface<BoolCase> {};

TEST_P(BoolVariableTest, AcceptsDigitsAndWords) {
    // Starts from the opposite of the expected value, so the test fails if the setter is never
    // called.
    bool value = !GetParam().expected;
    backend.RegisterVariable<bool>([&](bool v) { value = v; }, &ownerA, "test.flag");
    backend.ExecuteLine(std::string("test.flag ") + GetParam().word);
    EXPECT_EQ(value, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoolVariableTest,
                         ::testing::Values(BoolCase{"DigitZero", "0", false},
                                           BoolCase{"DigitOne", "1", true},
                                           BoolCase{"WordTrue", "true", true},
                                           BoolCase{"WordFalse", "false", false},
                                           BoolCase{"CapitalisedTrue", "True", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsoleBackendTest, TextAndFloatVariablesTakeTheirValues) {
    std::string text;
    float number = 0.0f;
    backend.RegisterVariable<std::string>([&](const std::string& v) { text = v; }, &ownerA,
                                          "test.text");
    backend.RegisterVariable<float>([&](float v) { number = v; }, &ownerA, "test.number");
    backend.ExecuteLine("test.text hello");
    backend.ExecuteLine("test.number 1.5");
    EXPECT_EQ(text, "hello");
    EXPECT_FLOAT_EQ(number, 1.5f);
}

TEST_F(ConsoleBackendTest, VariableSplitWithoutWordsWritesTheError) {
    // A line of spaces counts as no words at all, so even the variable's name is missing.
    const Words words = backend.CVarParameterSplit("   ");
    EXPECT_TRUE(words.empty());
    EXPECT_EQ(TakeOutput(),
              Words{"Error: not enough parameters to set or display the value of a console "
                    "variable."});
}

TEST_F(ConsoleBackendTest, CommandSplitWithACountReportsMissingAndExtraWords) {
    // The count covers arguments without the name. "cmd a" has 1 of the 2 expected, yet both of
    // its words are returned.
    EXPECT_EQ(backend.CComParameterSplit("cmd a", 2).size(), 2u);
    EXPECT_EQ(TakeOutput(), Words{"Error: not enough parameters for command. Expected 2 found 1"});

    // Four arguments against 2 expected leave 2 extra. The warning speaks of dropping them, but
    // the result still holds all 5 words, so the caller has to ignore the rest.
    EXPECT_EQ(backend.CComParameterSplit("cmd a b c d", 2).size(), 5u);
    EXPECT_EQ(TakeOutput(),
              (Words{"Warning: 2additional parameters will be dropped:", "\"c\"", "\"d\""}));

    backend.CComParameterSplit("cmd a b", 2);
    EXPECT_TRUE(TakeOutput().empty());
}

TEST_F(ConsoleBackendTest, SplitKeepsTabsAndQuotesInsideWords) {
    // Only the space character separates words here, and quotes don't group. Unlike the words
    // passed to a callback, this split leaves out empty ones.
    EXPECT_EQ(backend.CComParameterSplit("  a\tb \"c d\"  "), (Words{"a\tb", "\"c", "d\""}));
}

TEST(ConsoleBackendLog, MirrorsTheEngineLogWithKindPrefixes) {
    ConsoleGuiOptions options;
    options.colors.error = {1.0f, 0.0f, 0.0f, 1.0f};
    options.colors.warning = {1.0f, 1.0f, 0.0f, 1.0f};
    // 0.5 scales to 127.5 of 255 and appears as 128, which is 80 in hexadecimal.
    options.colors.log = {0.5f, 0.5f, 0.5f, 1.0f};
    ConsoleBackend backend(true, options);
    engine::Log::Message("m");
    engine::Log::Warning("w");
    engine::Log::Error("e");
    engine::Log::Exception(std::runtime_error("x"));
    engine::Log::Assertion("a");
    // Exceptions share the prefix and colour of errors, and assertions share those of warnings.
    EXPECT_EQ(backend.outputHistory(),
              (Words{"<color=#808080>[LOG]: m</color>", "<color=#FFFF00>[WNG]: w</color>",
                     "<color=#FF0000>[ERR]: e</color>", "<color=#FF0000>[ERR]: x</color>",
                     "<color=#FFFF00>[WNG]: a</color>"}));
}

TEST(ConsoleBackendLog, DestroyedBackendNoLongerHearsTheLog) {
    { ConsoleBackend backend(true, ConsoleGuiOptions{}); }
    // The backend's destructor must have detached its listener by now.
    engine::Log::Message("after");  // would reach a dangling listener
    SUCCEED();
}

TEST(ConsoleBackendLog, WithoutLogHandlingTheLogIsNotMirrored) {
    ConsoleBackend backend(false, ConsoleGuiOptions{});
    engine::Log::Message("m");
    EXPECT_TRUE(backend.outputHistory().empty());
}

}  // namespace
