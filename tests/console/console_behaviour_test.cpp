/*
 * Checks the Console behaviour as a scene uses it: its static facade, its key handling and
 * drawing, its section of the engine report, and its registration for scene files. Adding the
 * behaviour wakes it, which creates the backend and the window and makes the console reachable
 * through Console::instance. From there the static calls pass to the backend, and without an
 * instance they do nothing. The fixture supplies a scene and a headless GUI, and Frame plays one
 * frame with chosen keys. Report rows outlive the console that wrote them.
 */
#include "src/console/console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/report.h"
#include "engine/gui/gui.h"
#include "engine/gui/headless_gui_backend.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "src/console/register_behaviours.h"
#include "tests/common/engine_fixture.h"

namespace {

using console::Console;
using Words = std::vector<std::string>;

class ConsoleBehaviourTest : public ::testing::Test {
protected:
    // The scene and GUI backend are installed globally before a test adds its console.
    ConsoleBehaviourTest() {
        engine::Scene::SetCurrent(&scene);
        engine::Gui::SetBackend(&gui);
    }
    ~ConsoleBehaviourTest() override {
        // The global pointers are cleared here because the GUI backend and the scene they refer to
        // are members, destroyed right after this body. Report data would otherwise carry over as
        // well, since it stays after its console is gone.
        engine::Gui::SetBackend(nullptr);
        engine::Gui::FocusControl("");
        engine::Report::Clear();
        engine::Scene::SetCurrent(nullptr);
    }

    Console& AddConsole() {
        object = &scene.CreateObject("console");
        return object->AddBehaviour<Console>();
    }

    // One frame of the scene: update, then the GUI passes.
    void Frame(const std::vector<engine::KeyCode>& keys = {}) {
        // The keys are staged before the updates, so behaviours see them within this frame.
        // Pending destruction comes last, after the GUI passes, so no object disappears while the
        // scene is still drawing.
        rs_test::BeginFrame();
        rs_test::StageInput(keys, "");
        scene.StartBehaviours();
        scene.UpdateBehaviours();
        engine::Gui::RunFrame([this] { scene.GuiPass(); });
        scene.DestroyPending();
    }

    rs_test::PreferencesSandbox preferences;
    engine::HeadlessGuiBackend gui;
    engine::Scene scene;
    engine::SceneObject* object = nullptr;
};

TEST_F(ConsoleBehaviourTest, FacadeDoesNothingWithoutAConsole) {
    EXPECT_EQ(Console::instance(), nullptr);
    int calls = 0;
    Console::AddCommand("test.none", "", this, [&](const Words&) { ++calls; });
    // The command added before is not kept for a later console; without an instance the call is
    // simply dropped, as the zero count at the end shows.
    Console::ExecuteLine("test.none");
    Console::WriteLine("nobody");
    Console::AddVariable<int>(
        "test.value", "", [&](int) { ++calls; }, this);
    Console::RemoveVariable<int>("test.value", this);
    Console::RemoveCommand("test.none", this);
    EXPECT_EQ(calls, 0);
}

TEST_F(ConsoleBehaviourTest, AwakeBuildsBackendAndWindowAndFacadeReachesThem) {
    Console& console = AddConsole();
    EXPECT_EQ(Console::instance(), &console);
    ASSERT_NE(console.backend(), nullptr);
    ASSERT_NE(console.gui(), nullptr);
    EXPECT_TRUE(console.backend()->masterDictionary().ContainsKey("console.clr"));

    int value = 0;
    Console::AddVariable<int>(
        "test.value", "a number", [&](int v) { value = v; }, this);
    Console::ExecuteLine("test.value 4");
    EXPECT_EQ(value, 4);
    Console::RemoveVariable<int>("test.value", this);
    // The setter is gone, so value keeps the 4 from the earlier line.
    Console::ExecuteLine("test.value 5");
    EXPECT_EQ(value, 4);

    Words heard;
    Console::AddCommand("test.hello", "greets", this, [&](const Words& words) { heard = words; });
    Console::ExecuteLine("test.hello there");
    EXPECT_EQ(heard, (Words{"test.hello", "there"}));
    Console::RemoveCommand("test.hello", this);
    EXPECT_FALSE(console.backend()->masterDictionary().ContainsKey("test.hello"));
}

TEST_F(ConsoleBehaviourTest, StateChangesAreReRaisedThroughTheConsole) {
    AddConsole();
    std::vector<bool> states;
    Console::SubscribeStateChanged(this, [&](bool open) { states.push_back(open); });
    Frame({engine::KeyCode::BackQuote});
    // A frame without keys separates the two presses, so the second one counts as a new press and
    // closes the console.
    Frame();
    Frame({engine::KeyCode::BackQuote});
    Console::UnsubscribeStateChanged(this);
    // This press comes after unsubscribing and must not add a third state.
    Frame({engine::KeyCode::BackQuote});
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

TEST_F(ConsoleBehaviourTest, OpenConsoleDrawsEveryGuiPass) {
    AddConsole();
    Console::WriteLine("hello");
    // The row is written while the console is closed and has to appear once the key has opened it.
    Frame({engine::KeyCode::BackQuote});
    Frame();
    EXPECT_EQ(gui.RepaintTexts(engine::GuiBackend::Kind::Label).front(), "hello");
}

// Past the default history the report holds the rows kept and counts the dropped ones, so the
// two add up to every row written, also after the console is gone.
TEST_F(ConsoleBehaviourTest, ReportCountsTheRowsTheBoundedHistoryDropped) {
    Console& console = AddConsole();
    nlohmann::json report = nlohmann::json::object();
    engine::Report::Fill(report);
    EXPECT_EQ(report["consoleRowsDropped"], 0);
    const int written = 5000;
    for (int i = 0; i < written; ++i) {
        // The number makes each text unique. Equal rows in succession are merged into one with a
        // count, and then the rows kept plus the rows dropped would no longer equal the lines
        // written.
        console.backend()->WriteLine("row " + std::to_string(i));
    }
    engine::Report::Fill(report);
    const auto dropped = report["consoleRowsDropped"].get<int>();
    EXPECT_GT(dropped, 0);
    EXPECT_EQ(static_cast<int>(report["console"].size()) + dropped, written);
    // The oldest rows are the ones dropped, so the last one written, number 4999, is still there.
    EXPECT_EQ(report["console"].back()["message"], "row 4999");

    // Destroy only marks the object; DestroyPending carries it out.
    scene.Destroy(*object);
    scene.DestroyPending();
    nlohmann::json after = nlohmann::json::object();
    engine::Report::Fill(after);
    EXPECT_EQ(after["consoleRowsDropped"], dropped);
}

TEST_F(ConsoleBehaviourTest, ReportSectionHoldsTheRowsOldestFirst) {
    Console& console = AddConsole();
    console.backend()->WriteLine("one");
    console.backend()->WriteLine("two");
    console.backend()->WriteLine("two");
    nlohmann::json report = nlohmann::json::object();
    engine::Report::Fill(report);
    // The count is the number of repeats after the first, so a text written once has 0 and one
    // written twice in a row has 1.
    EXPECT_EQ(report["console"], nlohmann::json::parse(R"([{"message": "one", "count": 0},
                                                            {"message": "two", "count": 1}])"));

    scene.Destroy(*object);
    scene.DestroyPending();
    EXPECT_EQ(Console::instance(), nullptr);
    nlohmann::json after = nlohmann::json::object();
    engine::Report::Fill(after);
    EXPECT_EQ(after["console"], report["console"]);
}

TEST_F(ConsoleBehaviourTest, MirroredLogLinesReachTheRows) {
    Console& console = AddConsole();
    engine::Log::Warning("careful");
    // The console has default options here, so the log is mirrored and the warning colour is
    // white.
    EXPECT_EQ(console.gui()->msgHistory().back().msg, "<color=#FFFFFF>[WNG]: careful</color>");
}

TEST(ConsoleRegistration, OptionFieldsAreReadFromTheirJsonNames) {
    engine::BehaviourRegistry registry;
    RegisterConsoleBehaviours(registry);
    const engine::BehaviourTypeInfo* info = registry.Find("Console");
    ASSERT_NE(info, nullptr);

    Console console;
    engine::FieldReadContext context;
    // The reader returns an empty string on success and a message on failure. A field that isn't
    // registered yields a message too, so a wrong field name fails the checks below instead of
    // crashing on a null pointer.
    auto read = [&](const char* field, const nlohmann::json& value) {
        const engine::FieldInfo* fieldInfo = info->FindField(field);
        return fieldInfo == nullptr ? std::string("no field")
                                    : fieldInfo->read(console, value, context);
    };
    EXPECT_EQ(read("TweenTime", 0.25), "");
    EXPECT_EQ(read("LogHandler", false), "");
    EXPECT_EQ(read("classicRegim", true), "");
    EXPECT_EQ(read("ConsoleKey", "f"), "");
    EXPECT_EQ(
        read("colors", nlohmann::json::parse(R"({"error": [1, 0, 0], "log": [0, 1, 0, 0.5]})")),
        "");
    EXPECT_FLOAT_EQ(console.consoleOptions.TweenTime, 0.25f);
    EXPECT_FALSE(console.consoleOptions.LogHandler);
    EXPECT_TRUE(console.consoleOptions.classicRegim);
    EXPECT_EQ(console.consoleOptions.ConsoleKey, engine::KeyCode::F);
    // Three components are enough for a colour, and alpha then defaults to 1. Colours that the
    // JSON leaves out, such as warning, keep their previous value.
    EXPECT_EQ(console.consoleOptions.colors.error, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(console.consoleOptions.colors.log, (engine::Color{0, 1, 0, 0.5f}));
    EXPECT_EQ(console.consoleOptions.colors.warning, (engine::Color{1, 1, 1, 1}));

    // An unknown colour name is an error and is not skipped, which exposes typing mistakes in
    // scene files.
    EXPECT_NE(read("colors", nlohmann::json::parse(R"({"eror": [1, 0, 0]})")), "");
    EXPECT_NE(read("ConsoleKey", "nokey"), "");
    EXPECT_NE(read("TweenTime", "slow"), "");
}

TEST_F(ConsoleBehaviourTest, SceneFileSetsTheOptionsBeforeTheConsoleWakes) {
    engine::BehaviourRegistry registry;
    RegisterConsoleBehaviours(registry);
    const auto data = nlohmann::json::parse(R"({"objects": [{"name": "DevConsole", "behaviours": [
        {"type": "Console", "LogHandler": false, "classicRegim": true,
         "colors": {"command": [1, 0, 0]}}]}]})");
    // The options must be read before the console wakes, because waking builds the backend from
    // them. Set later, the red command colour and the disabled log handler would have no effect on
    // that backend.
    ASSERT_TRUE(engine::SceneLoader::LoadData(scene, data, "console_scene.json", registry));
    Console* console = Console::instance();
    ASSERT_NE(console, nullptr);
    console->backend()->ExecuteLine("quit.not");
    console->backend()->ExecuteLine("console.clr");
    // The echo of console.clr is the newest line in the backend's history even after the command
    // has run.
    EXPECT_EQ(console->backend()->outputHistory().back(),
              "<color=#FF0000>[CMD]: console.clr</color>");
    // With LogHandler off this message must not reach the history, so its last line stays the
    // same.
    engine::Log::Message("not mirrored");
    EXPECT_EQ(console->backend()->outputHistory().back(),
              "<color=#FF0000>[CMD]: console.clr</color>");
}

TEST(ConsoleRegistration, DefaultOptionsMatchTheAuthoredDefaults) {
    // Scene files that leave out an option depend on these values, so changing a default changes
    // such scenes.
    const console::ConsoleGui::Options options;
    EXPECT_EQ(options.ConsoleKey, engine::KeyCode::BackQuote);
    EXPECT_FLOAT_EQ(options.TweenTime, 0.4f);
    EXPECT_TRUE(options.LogHandler);
    EXPECT_FALSE(options.classicRegim);
    EXPECT_EQ(options.skin, nullptr);
    EXPECT_EQ(options.colors.suggestionGreyed, (engine::Color{1, 1, 1, 1}));
}

}  // namespace
