/*
 * Starts the built executable through the shell with a script file, then judges it by its exit
 * code, its preferences, its JSON report and its error output. Each test has a temporary directory
 * of its own, so a run finds only what the test put there. Run has to come before report() and
 * err(), which read the files it leaves; a test that needs an earlier record writes prefs() before
 * Run.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

// The game program as built, run headless on the shipped assets: the whole road from the first
// start through one won level, as a player meets it.

namespace {

namespace fs = std::filesystem;

// The preferences hold the record as a string of JSON text, so it is compared there character by
// character, while the report holds it as an object and is compared after parsing.
const char* kDefaultRecord =
    R"({"Core.PlayerData.PlayerCurrentGameLevelComponent":0,)"
    R"("Core.PlayerData.PlayerGameLevelCountComponent":0,)"
    R"("Core.PlayerData.PlayerMoneyComponent":0,"Core.PlayerData.PlayerTotalScoreComponent":0})";

// A file that cannot be opened gives an empty text, which the JSON parser then rejects with an
// exception.
std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class GameRun : public ::testing::Test {
protected:
    GameRun() {
        // The process id and the test name keep tests that run in parallel out of each other's
        // files.
        dir_ = fs::temp_directory_path() /
               ("game_run_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    ~GameRun() override {
        // With an error code remove_all reports failure without throwing, which matters in a
        // destructor.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Runs the game with a script; gives the exit code.
    int Run(const std::string& script, const std::string& extra = "") {
        // The temporary stream is closed at the end of this statement, so the script is fully
        // written before the game opens it.
        std::ofstream(dir_ / "script.txt") << script;
        const std::string cmd = std::string(RS_GAME_EXE) + " --headless --script " +
                                (dir_ / "script.txt").string() + " --prefs " + prefs().string() +
                                " --report " + (dir_ / "report.json").string() + " " + extra +
                                " >" + (dir_ / "out").string() + " 2>" + (dir_ / "err").string();
        const int status = std::system(cmd.c_str());
        // The status from system() is encoded: an exit code of 3 arrives as 768 on Linux and is
        // unpacked to 3 here. An end without an exit code gives -1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path prefs() const { return dir_ / "prefs.json"; }
    nlohmann::json report() const { return nlohmann::json::parse(Read(dir_ / "report.json")); }
    nlohmann::json stored() const { return nlohmann::json::parse(Read(prefs())); }
    std::string err() const { return Read(dir_ / "err"); }

private:
    fs::path dir_;
};

TEST_F(GameRun, FirstRunWritesTheDefaultRecordAndShowsTheMainMenu) {
    ASSERT_EQ(Run("wait 10\n"), 0) << err();
    EXPECT_EQ(stored()["playerData"], kDefaultRecord);
    const nlohmann::json r = report();
    EXPECT_EQ(r["openScreen"], "UIMainMenuScreen");
    EXPECT_EQ(r["playerData"], nlohmann::json::parse(kDefaultRecord));
}

TEST_F(GameRun, StartWinByKeyAndCompleteLeaveTheNextLevelBehindTheMainMenu) {
    // The start counts one level and key 2 raises the index from 0 to 1. Completing leads back to
    // the menu without another start, so the count stays 1.
    ASSERT_EQ(Run("wait 10\nbutton ButtonStartGame\nwait 10\nkey 2\nwait 10\n"
                  "button ButtonCompleteGame\nwait 10\n"),
              0)
        << err();
    const nlohmann::json r = report();
    EXPECT_EQ(r["openScreen"], "UIMainMenuScreen");
    EXPECT_EQ(r["playerData"]["Core.PlayerData.PlayerCurrentGameLevelComponent"], 1);
    EXPECT_EQ(r["playerData"]["Core.PlayerData.PlayerGameLevelCountComponent"], 1);
    EXPECT_EQ(r["log"]["error"], 0) << err();
}

TEST_F(GameRun, UnreadableRecordIsKeptAndTheGameReachesTheMainMenu) {
    // The outer JSON is valid; only the text inside playerData breaks off after a comma. The game
    // can thus read its preferences but not the record.
    std::ofstream(prefs()) << R"({"playerData": "{\"Core.PlayerData.PlayerCurrentGame)"
                           << R"(LevelComponent\":3.5,"})";
    ASSERT_EQ(Run("wait 10\n"), 0) << err();
    EXPECT_EQ(report()["openScreen"], "UIMainMenuScreen");
    const nlohmann::json prefsNow = stored();
    EXPECT_EQ(prefsNow["playerData.corrupt"],
              R"({"Core.PlayerData.PlayerCurrentGameLevelComponent":3.5,)");
    EXPECT_EQ(prefsNow["playerData"], kDefaultRecord);
    EXPECT_EQ(report()["log"]["error"], 1) << err();
}

// A fraction is taken toward zero; the text as stored is kept aside before the start's save.
TEST_F(GameRun, AFractionIsTakenTowardZeroAndTheStoredTextIsKeptAside) {
    // This local hides the fixture's stored(), which is why the preferences are parsed by hand at
    // the end.
    const std::string stored = R"({"Core.PlayerData.PlayerCurrentGameLevelComponent":2,)"
                               R"("Core.PlayerData.PlayerGameLevelCountComponent":2.5})";
    // dump() escapes the inner quotes, so the game reads back exactly this text and the copy kept
    // aside can be compared with it.
    std::ofstream(prefs()) << nlohmann::json{{"playerData", stored}}.dump();
    ASSERT_EQ(Run("wait 10\nbutton ButtonStartGame\nwait 10\n"), 0) << err();
    const nlohmann::json r = report();
    EXPECT_EQ(r["playerData"]["Core.PlayerData.PlayerCurrentGameLevelComponent"], 2);
    EXPECT_EQ(r["playerData"]["Core.PlayerData.PlayerGameLevelCountComponent"], 3)
        << "the count was taken as 2 and the start counted from there";
    EXPECT_EQ(r["log"]["warning"], 2) << err();
    std::ifstream in(prefs());
    EXPECT_EQ(nlohmann::json::parse(in)["playerData.corrupt"], stored);
}

}  // namespace
