/*
 * Tests input scripts from their text to their effect: parsing, loading from disk, and playing
 * through HeadlessBackend into the input state, the GUI and the buttons. A script is parsed into a
 * list of commands, which the backend gets together with a scene. Probe behaviours in that scene
 * write down what they can observe during a frame, and the tests compare those strings. Commands
 * that have no wait between them take effect in the same frame.
 */
#include "engine/input/input_script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <thread>

#include "engine/gui/gui.h"
#include "engine/headless/headless_backend.h"
#include "engine/input/input.h"
#include "engine/runtime/screen.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_button_registry.h"
#include "tests/common/case_name.h"
#include "tests/common/log_capture.h"
#include "tests/common/temp_dir.h"
#include "ui_fixture.h"

namespace {

using engine::InputScript;
using engine::KeyCode;
using Op = engine::ScriptCommand::Op;

// A line that must parse into one command. text is the name, file or typed text that the command
// carries; it stays empty for commands that take numbers or a key.
struct GoodLine {
    const char* line;
    Op op;
    const char* text;
};

class GoodScriptLine : public ::testing::TestWithParam<GoodLine> {};

TEST_P(GoodScriptLine, Parses) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Parse(GetParam().line, "s.txt", script, error)) << error;
    // Stops the test here if the count is wrong, since the lines below index commands[0].
    ASSERT_EQ(script.commands.size(), 1u);
    EXPECT_EQ(script.commands[0].op, GetParam().op);
    EXPECT_EQ(script.commands[0].text, GetParam().text);
    EXPECT_EQ(script.commands[0].line, 1);
}

// The rows settle where # starts a comment: after release or release-on it is cut off together
// with the blanks before it, while type keeps the rest of its line as written, with #, tabs and
// trailing blanks. Names may contain spaces, as in "Shape Red".
INSTANTIATE_TEST_SUITE_P(
    Lines, GoodScriptLine,
    ::testing::Values(GoodLine{"wait 30", Op::Wait, ""}, GoodLine{"press 10 20.5", Op::Press, ""},
                      GoodLine{"  release 0 0   # let go", Op::Release, ""},
                      GoodLine{"press-on Shape Red", Op::PressOn, "Shape Red"},
                      GoodLine{"release-on Joint 1 # comment", Op::ReleaseOn, "Joint 1"},
                      GoodLine{"key backquote", Op::Key, ""}, GoodLine{"key Q", Op::Key, ""},
                      GoodLine{"key 2", Op::Key, ""},
                      GoodLine{"type console.list # not a comment", Op::Type,
                               "console.list # not a comment"},
                      GoodLine{"button StartButton", Op::Button, "StartButton"},
                      GoodLine{"type a\tb  ", Op::Type, "a\tb  "},
                      GoodLine{"type \tindented", Op::Type, "\tindented"},
                      GoodLine{"touch began 1 2", Op::Touch, ""},
                      GoodLine{"touch moved 1 2 3", Op::Touch, ""},
                      GoodLine{"screenshot shot.png", Op::Screenshot, "shot.png"}),
    [](const ::testing::TestParamInfo<GoodLine>& info) {
        // gtest wants parameter names that are unique and free of blanks and punctuation, so the
        // name is made from both the line and its index.
        return rs_test::CaseName(info.param.line, info.index);
    });

struct BadLine {
    const char* line;
    const char* message;
};

class BadScriptLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadScriptLine, IsRefusedWithFileLineAndReason) {
    InputScript script;
    std::string error;
    const std::string text = std::string("# first line\n") + GetParam().line + "\nwait 1\n";
    ASSERT_FALSE(InputScript::Parse(text, "s.txt", script, error));
    // rfind from position 0 can match just at the start, so this tests that the error begins with
    // the file and line.
    EXPECT_EQ(error.rfind("s.txt:2: ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Form and range are checked as well as the number of arguments: wait refuses -1 and 2.5, nan is
// not a coordinate, and a finger may not be -1. A name that consists of a comment alone counts as
// missing.
INSTANTIATE_TEST_SUITE_P(Lines, BadScriptLine,
                         ::testing::Values(BadLine{"jump 3", "unknown command \"jump\""},
                                           BadLine{"wait", "wait needs"},
                                           BadLine{"wait -1", "wait needs"},
                                           BadLine{"wait 2.5", "wait needs"},
                                           BadLine{"press 10", "press needs two numbers"},
                                           BadLine{"release a b", "release needs two numbers"},
                                           BadLine{"press 1 2 3", "press needs two numbers"},
                                           BadLine{"press nan 2", "press needs two numbers"},
                                           BadLine{"key", "key needs one key name"},
                                           BadLine{"key f13", "unknown key \"f13\""},
                                           BadLine{"type", "type needs the text"},
                                           BadLine{"button", "button needs a name"},
                                           BadLine{"press-on   # x", "press-on needs a name"},
                                           BadLine{"touch pressed 1 2", "touch needs a phase"},
                                           BadLine{"touch began 1 2 x", "touch needs a phase"},
                                           BadLine{"touch began 1 2 -1", "touch needs a phase"},
                                           BadLine{"touch began 1 2 3 4", "touch needs a phase"},
                                           BadLine{"screenshot", "screenshot needs a file"}),
                         [](const ::testing::TestParamInfo<BadLine>& info) {
                             return rs_test::CaseName(info.param.line, info.index);
                         });

TEST(InputScript, FileThatCannotBeReadIsNamedWithTheReason) {
    rs_test::TempDir dir;
    std::filesystem::create_directory(dir / "folder");
    struct Case {
        std::filesystem::path file;
        const char* reason;
    };
    // A missing file and a folder get different reasons, both placed after the full path and a
    // colon.
    for (const Case& c : {Case{dir / "missing.txt", "no such script file"},
                          Case{dir / "folder", "not a script file"}}) {
        SCOPED_TRACE(c.file.string());
        InputScript script;
        std::string error;
        EXPECT_FALSE(InputScript::Load(c.file, script, error));
        EXPECT_EQ(error.rfind(c.file.string() + ": " + c.reason, 0), 0u) << error;
    }
}

TEST(InputScript, CommentsAndBlankLinesAreSkippedAndLinesAreCounted) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Parse("# c\n\n  \r\nkey return\r\n", "s", script, error));
    ASSERT_EQ(script.commands.size(), 1u);
    EXPECT_EQ(script.commands[0].line, 4);
    EXPECT_EQ(script.commands[0].key, KeyCode::Return);
}

// Records one string per frame. The parts come in the fixed order keys, text, down, up, touch,
// whatever their order in the script, and each part ends in a blank, so expected strings need that
// trailing blank too.
class Probe : public engine::Behaviour {
public:
    std::vector<std::pair<int, std::string>> seen;

protected:
    void Update() override {
        const int frame = static_cast<int>(seen.size());
        std::string s;
        for (KeyCode k : engine::Input::keyEvents()) {
            s += "key:" + std::string(engine::KeyCodeName(k)) + " ";
        }
        if (!engine::Input::inputString().empty()) {
            s += "text:" + engine::Input::inputString() + " ";
        }
        if (engine::Input::GetMouseButtonDown(0)) {
            s += "down ";
        }
        if (engine::Input::GetMouseButtonUp(0)) {
            s += "up ";
        }
        if (engine::Input::touchCount() > 0) {
            s +=
                "touch:" + std::to_string(static_cast<int>(engine::Input::GetTouch(0).phase)) + " ";
        }
        seen.emplace_back(frame, s);
    }
};

// Runs scripts against a scene with one Probe. The scene is set as the current one for the length
// of the test. The destructor body runs before the members are destroyed, so the current scene is
// cleared while this one still exists.
class ScriptRunTest : public ::testing::Test {
protected:
    ScriptRunTest() {
        engine::InputFeed::Reset();
        engine::Scene::SetCurrent(&scene);
        probe = &scene.CreateObject("probe").AddBehaviour<Probe>();
    }
    ~ScriptRunTest() override {
        engine::Scene::SetCurrent(nullptr);
        engine::InputFeed::Reset();
    }

    // Parses the text, plays it for the given number of frames and returns the probe's strings,
    // one per frame. The backend is gone on return, so later checks read what outlives it, such as
    // the static Input or the log.
    std::vector<std::string> Run(const char* text, int frames) {
        InputScript script;
        std::string error;
        EXPECT_TRUE(InputScript::Parse(text, "s.txt", script, error)) << error;
        engine::HeadlessBackend backend(scene, script);
        backend.Run(frames);
        std::vector<std::string> out;
        for (auto& [frame, s] : probe->seen) {
            out.push_back(s);
        }
        return out;
    }

    rs_test::LogCapture log;
    engine::Scene scene;
    Probe* probe;
};

// The first key falls in frame 0. "wait 2" moves the next commands to frame 2 and leaves frame 1
// empty, and "wait 1" puts the release in frame 3. In frame 2 the key stands before the text
// although the script types first, because Probe lists keys first.
TEST_F(ScriptRunTest, CommandsBeforeAWaitShareAFrameAndWaitNSkipsNFrames) {
    const auto frames =
        Run("key backquote\nwait 2\ntype ab\nkey return\npress 1 2\nwait 1\nrelease 1 2\n", 4);
    EXPECT_EQ(frames,
              (std::vector<std::string>{"key:backquote ", "", "key:return text:ab down ", "up "}));
}

// The numbers are touch phases: 0 (began) in frame 0, 2 (stationary) in frame 1, where the script
// does nothing, and 3 (ended) in frame 2. In frame 3 no touch is left, so the string is empty.
TEST_F(ScriptRunTest, TouchAgesToStationaryAndEndsAfterEnded) {
    const auto frames = Run("touch began 5 5\nwait 2\ntouch ended 5 5\n", 4);
    // The pointer goes down and up with the finger.
    EXPECT_EQ(frames, (std::vector<std::string>{"down touch:0 ", "touch:2 ", "up touch:3 ", ""}));
}

TEST_F(ScriptRunTest, PressOnPressesAtTheObjectsScreenPoint) {
    // The camera lies on the z axis and the target at the origin, so the target projects to the
    // middle of the screen: 720 / 2 = 360 and 1280 / 2 = 640.
    engine::Screen::SetSize(720, 1280);
    engine::SceneObject& cam = scene.CreateObject("cam");
    cam.transform().position({0, 0, -10});
    cam.AddBehaviour<engine::Camera>();
    scene.CreateObject("target").transform().position({0, 0, 0});
    Run("press-on target\n", 1);
    EXPECT_NEAR(engine::Input::mousePosition().x, 360.0f, 1e-3f);
    EXPECT_NEAR(engine::Input::mousePosition().y, 640.0f, 1e-3f);
    EXPECT_TRUE(engine::Input::GetMouseButton(0));
}

TEST_F(ScriptRunTest, UnknownNamesAndScreenshotsAreWarningsNamingTheLine) {
    Run("press-on nobody\nbutton Nope\nscreenshot a.png\n", 1);
    ASSERT_EQ(log.Count(engine::LogType::Warning), 3);
    EXPECT_TRUE(log.Contains("script s.txt:1: no active object is named \"nobody\""));
    EXPECT_TRUE(log.Contains("script s.txt:2: no button is named \"Nope\""));
    EXPECT_TRUE(log.Contains("script s.txt:3: the headless backend has no picture"));
}

TEST_F(ScriptRunTest, ButtonTapsTheRegisteredButtonAtItsCentre) {
    UiScene ui(scene);
    ui.Button("Start", 100, 100, 200, 80);
    // This one command both presses and releases the button, within a single frame.
    Run("button Start\n", 1);
    EXPECT_EQ(ui.journal, (std::vector<std::string>{"Start down", "Start up"}));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

TEST_F(ScriptRunTest, FailingButtonIsLoggedAndTheRunGoesOn) {
    UiScene ui(scene);
    ui.Button("Broken", 100, 100, 200, 80).throws = true;
    // What the button throws must not end the run: frame 1 still gets its key.
    const auto frames = Run("button Broken\nwait 1\nkey a\n", 2);
    EXPECT_EQ(frames, (std::vector<std::string>{"", "key:a "}));
    ASSERT_EQ(log.Count(engine::LogType::Exception), 2);  // its down and its up
    EXPECT_TRUE(log.Contains("reaction failed"));
}

// What a text field of the GUI hears in one frame: typed characters and the keys, in order.
class TypingProbe : public engine::Behaviour {
public:
    std::string heard;

protected:
    void OnGUI() override {
        const engine::GuiEvent& event = engine::Gui::currentEvent();
        if (event.type != engine::GuiEventType::KeyDown) {
            return;
        }
        // An event with a character is typed text and is added as it is. One without is a key,
        // written in angle brackets so the two cannot be confused: "key return" gives "<return>".
        if (!event.character.empty()) {
            heard += event.character;
        } else {
            heard += "<" + std::string(engine::KeyCodeName(event.keyCode)) + ">";
        }
    }
};

struct TypingCase {
    const char* name;
    const char* script;
    const char* heard;
};

void PrintTo(const TypingCase& c, std::ostream* os) {
    *os << c.name;
}

class ScriptTyping : public ::testing::TestWithParam<TypingCase> {};

// Unlike Probe, which groups input by kind, this checks that GUI events keep the order of the
// script. One RunFrame is enough because no script in the table has a wait.
TEST_P(ScriptTyping, OneFrameReachesTheGuiInTheOrderWritten) {
    rs_test::LogCapture log;
    engine::Scene scene;
    auto& probe = scene.CreateObject("field").AddBehaviour<TypingProbe>();
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Parse(GetParam().script, "s.txt", script, error)) << error;
    engine::HeadlessBackend backend(scene, script);
    backend.RunFrame();
    EXPECT_EQ(probe.heard, GetParam().heard);
}

// A tab inside typed text arrives as the tab key between the characters. In the byte escapes, the
// letter after \xBF must not be a hex digit, or the escape would swallow it; the t of "type" is
// none.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptTyping,
    ::testing::Values(TypingCase{"TwoLinesTypedAndEntered",
                                 "type a\nkey return\ntype b\nkey return\n", "a<return>b<return>"},
                      TypingCase{"KeyBeforeText", "key up\ntype x\n", "<up>x"},
                      TypingCase{"TabInsideTypedText", "type a\tb\n", "a<tab>b"},
                      TypingCase{"TrailingBlanksAreTyped", "type a \n", "a "},
                      TypingCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBFtype x\n", "x"},
                      TypingCase{"Utf8CharactersStayWhole", "type \xD1\x8F\xE2\x82\xAC\n",
                                 "\xD1\x8F\xE2\x82\xAC"}),
    [](const ::testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.name); });

TEST(InputScript, ScriptFromAPipeIsRead) {
    rs_test::TempDir dir;
    const std::filesystem::path fifo = dir / "script.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for writing blocks until a reader opens it, so the writer needs its own
    // thread while Load reads on this one.
    std::thread writer([&fifo] {
        std::ofstream out(fifo, std::ios::binary);
        out << "key a\nwait 2\ntype b\n";
    });
    InputScript script;
    std::string error;
    const bool loaded = InputScript::Load(fifo, script, error);
    // Joined before the ASSERT below: a failed ASSERT returns from the test, and destroying a
    // thread that is still joinable calls std::terminate.
    writer.join();
    ASSERT_TRUE(loaded) << error;
    ASSERT_EQ(script.commands.size(), 3u);
    EXPECT_EQ(script.commands[2].text, "b");
}

// Per frame: the pointer (position, held, down, up) and every touch as finger:phase.
class TouchProbe : public engine::Behaviour {
public:
    std::vector<std::string> frames;

protected:
    void Update() override {
        const glm::vec2 p = engine::Input::mousePosition();
        std::string s = "pointer " + std::to_string(static_cast<int>(p.x)) + "," +
                        std::to_string(static_cast<int>(p.y));
        s += engine::Input::GetMouseButton(0) ? " held" : "";
        s += engine::Input::GetMouseButtonDown(0) ? " down" : "";
        s += engine::Input::GetMouseButtonUp(0) ? " up" : "";
        for (int i = 0; i < engine::Input::touchCount(); ++i) {
            const engine::Touch t = engine::Input::GetTouch(i);
            s += " | " + std::to_string(t.fingerId) + ":" +
                 std::to_string(static_cast<int>(t.phase));
        }
        frames.push_back(s);
    }
};

// A touch line without a finger number means finger 0. That finger ends at 120,220 in frame 2, and
// the pointer stays there in frame 3 although finger 1 then ends at 320,420.
TEST(ScriptTouch, ThePointerFollowsTheFirstFingerAndOthersAreTouchesOnly) {
    engine::Scene scene;
    auto& probe = scene.CreateObject("probe").AddBehaviour<TouchProbe>();
    InputScript script;
    std::string error;
    ASSERT_TRUE(
        InputScript::Parse("touch began 100 200\n"
                           "touch began 300 400 1\n"
                           "wait 1\n"
                           "touch moved 110 210\n"
                           "touch moved 310 410 1\n"
                           "wait 1\n"
                           "touch ended 120 220\n"
                           "wait 1\n"
                           "touch ended 320 420 1\n",
                           "s.txt", script, error))
        << error;
    engine::HeadlessBackend backend(scene, script);
    // The last command falls in frame 3. The fifth frame shows that both touches are gone and that
    // the pointer keeps its position.
    backend.Run(5);
    // Phases: 0 began, 1 moved, 2 stationary, 3 ended.
    EXPECT_EQ(probe.frames, (std::vector<std::string>{
                                "pointer 100,200 held down | 0:0 | 1:0",
                                "pointer 110,210 held | 0:1 | 1:1",
                                "pointer 120,220 up | 0:3 | 1:2",
                                "pointer 120,220 | 1:3",
                                "pointer 120,220",
                            }));
}

}  // namespace
