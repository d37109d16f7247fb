/*
 * Checks that console entries declared by macros at file scope reach a ConsoleBackend and act on
 * objects in the current scene. The macros below describe members of Turret and Unmarked, and the
 * backend turns them into entries when the fixture constructs it. The tests then pass text lines
 * to that backend through Run and look at the returned output or at the two Turret objects. Two of
 * the declarations reuse a name on purpose, so constructing the backend logs errors in every test.
 */
#include "src/console/annotated_entries.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "src/console/console_backend.h"
#include "src/console/rvar.h"
#include "tests/common/log_capture.h"

namespace {

class Turret : public engine::Behaviour {
public:
    void Fire(int power) { fired.push_back(power); }
    void Reset() { ++resets; }
    void Aim(float angle) { aimed = angle; }
    // Adds to a static total instead of setting a flag, so a test can tell how many times one line
    // called it.
    static void Announce(int times) { announcements += times; }

    float range() const { return range_; }
    void range(float value) { range_ = value; }

    std::vector<int> fired;
    int resets = 0;
    float aimed = 0.0f;
    int speed = 1;
    bool armed = false;
    console::RVar<int> ammo;
    static int announcements;
    static int alarms;

private:
    float range_ = 0.0f;
};

// These statics outlive a single test, so the fixture sets them back to zero each time.
int Turret::announcements = 0;
int Turret::alarms = 0;

class Unmarked : public engine::Behaviour {
public:
    void Ping() {}
};

}  // namespace

CONSOLE_PARSE(Turret);
CONSOLE_COMMAND(Turret, Fire, "turret.fire", "fires once");
// With true in place of a description, "turret" is only a prefix and the method name completes it,
// giving "turret.Reset".
CONSOLE_COMMAND(Turret, Reset, "turret", true);
// Reuses the name taken by Fire. The earlier declaration wins, so Aim can't be reached from the
// console.
CONSOLE_COMMAND(Turret, Aim, "turret.fire", "aims instead");
CONSOLE_COMMAND(Turret, Announce, "turret.announce");
CONSOLE_VARIABLE(Turret, speed, "turret.speed");
CONSOLE_VARIABLE(Turret, armed, "turret.armed", "arms the turret");
CONSOLE_VARIABLE(Turret, ammo, "turret.ammo");
CONSOLE_VARIABLE(Turret, alarms, "turret.alarms");
// Repeats the declaration of speed above to provoke the error for duplicate variables.
CONSOLE_VARIABLE(Turret, speed, "turret.speed");
CONSOLE_PROPERTY(Turret, range, "turret.range", "how far");
// Unmarked has no CONSOLE_PARSE line, and without one this command is never registered.
CONSOLE_COMMAND(Unmarked, Ping, "unmarked.ping");

namespace {

using Words = std::vector<std::string>;

class AnnotatedEntriesTest : public ::testing::Test {
protected:
    // The log capture is a member, so it already listens when this body creates the backend. That
    // order matters: duplicate names are reported during the backend's construction and would
    // otherwise be missed.
    AnnotatedEntriesTest() {
        engine::Scene::SetCurrent(&scene);
        first = &scene.CreateObject("first").AddBehaviour<Turret>();
        second = &scene.CreateObject("second").AddBehaviour<Turret>();
        backend = std::make_unique<console::ConsoleBackend>(false, console::ConsoleGuiOptions{});
        Turret::announcements = 0;
        Turret::alarms = 0;
    }
    ~AnnotatedEntriesTest() override { engine::Scene::SetCurrent(nullptr); }

    // The lines the backend wrote for `line`, after its echo.
    Words Run(const std::string& line) {
        // The extra one skips the echo. With 3 lines in the history this is 4, and if the history
        // then grows to 5 lines, just the last is returned. The line must produce at least one
        // line of output, or the range would start past the end.
        const std::size_t before = backend->outputHistory().size() + 1;
        backend->ExecuteLine(line);
        const auto& history = backend->outputHistory();
        return Words(history.begin() + static_cast<std::ptrdiff_t>(before), history.end());
    }

    engine::Scene scene;
    Turret* first = nullptr;
    Turret* second = nullptr;
    rs_test::LogCapture log;
    std::unique_ptr<console::ConsoleBackend> backend;
};

TEST_F(AnnotatedEntriesTest, PrefixOnlyCommandIsNamedAfterItsMethod) {
    const auto& master = backend->masterDictionary();
    ASSERT_TRUE(master.ContainsKey("turret.Reset"));
    EXPECT_EQ(master.at("turret.Reset")->description(), "no description");
    EXPECT_TRUE(backend->attributeCommandsDictionary().ContainsKey("turret.Reset"));
    EXPECT_TRUE(backend->commandsTrie().ContainsKey("turret.Reset"));
    Run("turret.Reset");
    EXPECT_EQ(first->resets, 1);
    EXPECT_EQ(second->resets, 1);
}

TEST_F(AnnotatedEntriesTest, DuplicateNamesAreLoggedAndSkipped) {
    std::vector<std::string> errors;
    for (const auto& entry : log.entries) {
        if (entry.type == engine::LogType::Error) {
            errors.push_back(entry.message);
        }
    }
    // One error for each reused name, commands before variables. Both come from the fixture's
    // construction, as nothing has been run yet.
    EXPECT_EQ(errors, (Words{"Multiple Attribute ConsoleCommands with the same name: turret.fire "
                             ", this is not allowed.",
                             "Multiple Attribute Variables with the same name: turret.speed , "
                             "this is not allowed."}));
    EXPECT_EQ(backend->masterDictionary().at("turret.fire")->description(), "fires once");
    Run("turret.fire 3");
    EXPECT_EQ(first->fired, std::vector<int>{3});
    EXPECT_FLOAT_EQ(first->aimed, 0.0f);
}

TEST_F(AnnotatedEntriesTest, CommandRunsOnEveryLiveObjectOfItsType) {
    // Fire takes one argument, and the surplus word is dropped without a warning.
    EXPECT_TRUE(Run("turret.fire 7 extra").empty());
    EXPECT_EQ(first->fired, std::vector<int>{7});
    EXPECT_EQ(second->fired, std::vector<int>{7});
}

TEST_F(AnnotatedEntriesTest, StaticCommandRunsOncePerLiveObject) {
    Run("turret.announce 2");
    // Two Turrets are alive and each call adds 2, which gives 4.
    EXPECT_EQ(Turret::announcements, 4);
}

TEST_F(AnnotatedEntriesTest, MissingArgumentsSayWrongParametersCount) {
    EXPECT_EQ(Run("turret.fire"), Words{"Wrong parameters count"});
    // Trailing spaces don't count as an argument.
    EXPECT_EQ(Run("turret.fire   "), Words{"Wrong parameters count"});
    EXPECT_TRUE(first->fired.empty());
}

TEST_F(AnnotatedEntriesTest, ArgumentThatDoesNotConvertCallsNothing) {
    // The number in the message is the argument's index, counted from zero after the command name.
    EXPECT_EQ(Run("turret.fire x"), Words{"param(0) -Input string was not in a correct format."});
    EXPECT_TRUE(first->fired.empty());
}

TEST_F(AnnotatedEntriesTest, FieldsTakeConvertedValues) {
    Run("turret.speed 5");
    Run("turret.armed 1");
    Run("turret.ammo 12");
    Run("turret.alarms 3");
    EXPECT_EQ(first->speed, 5);
    EXPECT_EQ(second->speed, 5);
    EXPECT_TRUE(first->armed);
    EXPECT_EQ(first->ammo.Value(), 12);
    // A static field is set through the same syntax as the instance fields.
    EXPECT_EQ(Turret::alarms, 3);
    EXPECT_TRUE(backend->variableDictionary().ContainsKey("turret.armed"));
}

TEST_F(AnnotatedEntriesTest, FieldValueThatDoesNotConvertIsReportedAndKept) {
    EXPECT_EQ(Run("turret.speed fast"),
              Words{"command/variable | turret.speed : Input string was not in a correct "
                    "format."});
    // The failed conversion leaves the initial 1 in place.
    EXPECT_EQ(first->speed, 1);
    EXPECT_TRUE(Run("turret.speed").empty());
}

TEST_F(AnnotatedEntriesTest, PropertiesAreSetThroughTheirSetter) {
    Run("turret.range 2.5");
    EXPECT_FLOAT_EQ(first->range(), 2.5f);
    EXPECT_EQ(backend->masterDictionary().at("turret.range")->description(), "how far");
}

TEST_F(AnnotatedEntriesTest, MembersOfUnmarkedTypesAreNotRegistered) {
    EXPECT_FALSE(backend->masterDictionary().ContainsKey("unmarked.ping"));
}

TEST_F(AnnotatedEntriesTest, NoLiveObjectsMeansNothingHappens) {
    // Targets are looked up in the current scene when the line runs, so the Turrets of the
    // fixture's scene are not reached. The fixture's scene must be made current again before this
    // local one is destroyed, or the global pointer would dangle.
    engine::Scene empty;
    engine::Scene::SetCurrent(&empty);
    EXPECT_TRUE(Run("turret.fire 1").empty());
    EXPECT_TRUE(first->fired.empty());
    engine::Scene::SetCurrent(&scene);
}

}  // namespace
