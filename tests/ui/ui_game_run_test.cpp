/*
 * Runs the built game as a separate process, feeds it a script of buttons, keys and taps, and
 * checks the JSON report it leaves. Play writes the script to the test's temporary directory, runs
 * the command and returns exit code, report and stderr as one Outcome. The tests assert exit code
 * 0 before they read the report. One test follows a win through to the player data; the table of
 * cases checks the open screen and the warnings after short scripts.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/common/temp_dir.h"

namespace {

// The game as built, on the shipped assets: the scene's UI as a player meets it.
constexpr const char* kGame = RS_GAME_EXE;
constexpr const char* kAssets = RS_SOURCE_ASSETS_DIR;

struct Outcome {
    int code = -1;
    nlohmann::json report;
    std::string err;
};

class UiGameRun : public ::testing::Test {
protected:
    Outcome Play(const std::string& script, int frames) {
        rs_test::TempDir::Write(dir / "s.txt", script);
        const std::string cmd = std::string(kGame) + " --headless --assets " + kAssets +
                                " --prefs " + (dir / "p.json").string() + " --script " +
                                (dir / "s.txt").string() + " --report " +
                                (dir / "r.json").string() + " --frames " + std::to_string(frames) +
                                " >/dev/null 2>" + (dir / "err").string();
        Outcome r;
        const int status = std::system(cmd.c_str());
        // system returns a wait status, not an exit code, so it has to be unpacked. The code is -1
        // when the command did not exit normally.
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.err = rs_test::TempDir::Read(dir / "err");
        // With exceptions off, a broken report becomes a discarded value instead of a throw, so
        // the test can still print the exit code and stderr.
        r.report = nlohmann::json::parse(rs_test::TempDir::Read(dir / "r.json"), nullptr, false);
        return r;
    }

    rs_test::TempDir dir;
};

TEST_F(UiGameRun, StartWinAndCompleteLeaveTheNextLevelBehindTheMainMenu) {
    // The waits add up to 16 frames, which leaves time within the 30 for the last button's
    // transition to finish.
    const Outcome r = Play(
        "wait 3\nbutton ButtonStartGame\nwait 3\nkey 2\nwait 10\nbutton ButtonCompleteGame\n", 30);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.report["openScreen"], "UIMainMenuScreen");
    EXPECT_EQ(r.report["playerData"]["Core.PlayerData.PlayerCurrentGameLevelComponent"], 1);
    EXPECT_EQ(r.report["playerData"]["Core.PlayerData.PlayerGameLevelCountComponent"], 1);
    EXPECT_EQ(r.report["log"]["warning"], 0) << r.err;
    EXPECT_EQ(r.report["log"]["error"], 0) << r.err;
}

struct ScriptCase {
    const char* name;
    const char* script;
    const char* openScreen;
    const char* warning;  // a part of the one warning expected, "" for none
};

void PrintTo(const ScriptCase& c, std::ostream* os) {
    *os << c.name;
}

class UiGameScripts : public UiGameRun, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(UiGameScripts, OpenTheScreenTheirButtonsLeadTo) {
    const ScriptCase& c = GetParam();
    // The longest script waits 6 frames, so 20 leave room for its last action to take effect.
    const Outcome r = Play(c.script, 20);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.report["openScreen"], c.openScreen);
    const bool warns = std::string(c.warning).empty() == false;
    // The count is exact: one unrelated warning fails the case even when the expected text is
    // there.
    EXPECT_EQ(r.report["log"]["warning"], warns ? 1 : 0) << r.err;
    // An empty warning is found at position 0, so this check passes by itself for cases that
    // expect none.
    EXPECT_NE(r.err.find(c.warning), std::string::npos) << r.err;
}

// The two tap cases differ only in x, 360 against 40, so together they show that position decides.
// Names become test names and must be unique, with letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiGameScripts,
    ::testing::Values(
        ScriptCase{"NothingPressed", "", "UIMainMenuScreen", ""},
        ScriptCase{"Start", "wait 2\nbutton ButtonStartGame\n", "UIGameScreen", ""},
        // The Start button's centre on a 720 x 1280 screen: the canvas is at two thirds.
        ScriptCase{"StartTappedWhereItIsDrawn", "wait 2\npress 360 200\nrelease 360 200\n",
                   "UIGameScreen", ""},
        ScriptCase{"TappedBesideStart", "wait 2\npress 40 200\nrelease 40 200\n",
                   "UIMainMenuScreen", ""},
        ScriptCase{"Victory", "wait 2\nbutton ButtonStartGame\nwait 2\nkey 2\n", "UIVictoryScreen",
                   ""},
        ScriptCase{"Defeat", "wait 2\nbutton ButtonStartGame\nwait 2\nkey 3\n", "UIDefeatScreen",
                   ""},
        ScriptCase{"MenuDuringPlay",
                   "wait 2\nbutton ButtonStartGame\nwait 2\nbutton ButtonOpenMainMenu\n",
                   "UIMainMenuScreen", ""},
        ScriptCase{"RestartAfterDefeat",
                   "wait 2\nbutton ButtonStartGame\nwait 2\nkey 3\nwait 2\nbutton "
                   "ButtonRestartGame\n",
                   "UIMainMenuScreen", ""},
        ScriptCase{"CompleteWhileItsScreenIsHidden",
                   "wait 2\nbutton ButtonStartGame\nwait 2\nbutton ButtonCompleteGame\n",
                   "UIGameScreen", "on \"Complete Button\" is hidden; the line is skipped"}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.name); });

}  // namespace
