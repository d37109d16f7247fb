#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/common/temp_dir.h"

namespace {

// The game program as built, run on the shipped assets.
class AutoplayTest : public ::testing::Test {
protected:
    int Game(const std::string& args) {
        const std::string cmd = std::string(RS_GAME_EXE) + " --headless --autoplay" + args +
                                " --prefs " + (dir / "prefs.json").string() + " --report " +
                                (dir / "report.json").string() + " >" + (dir / "out").string() +
                                " 2>" + (dir / "err").string();
        const int status = std::system(cmd.c_str());
        out = rs_test::TempDir::Read(dir / "out");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    nlohmann::json Report() const {
        return nlohmann::json::parse(rs_test::TempDir::Read(dir / "report.json"));
    }
    // The player record as stored in the preferences file.
    nlohmann::json StoredRecord() const {
        const auto prefs = nlohmann::json::parse(rs_test::TempDir::Read(dir / "prefs.json"));
        return nlohmann::json::parse(prefs.at("playerData").get<std::string>());
    }
    std::string Script(const std::string& text) {
        const auto file = dir / "script.txt";
        std::ofstream(file) << text;
        return " --script " + file.string();
    }

    rs_test::TempDir dir;
    std::string out;
};

// The developer key 1 starts the level; the player then plays it through the pointer alone.
TEST_F(AutoplayTest, PlaysALevelToItsWinThroughThePointer) {
    ASSERT_EQ(Game(" --levels 1" + Script("wait 10\nkey 1\n")), 0) << out;
    EXPECT_EQ(Report()["levelsWon"], 1);
    EXPECT_EQ(StoredRecord()["Core.PlayerData.PlayerCurrentGameLevelComponent"], 1);
    EXPECT_NE(out.find("level 1 \"First Move\": 1 move (fewest 1)"), std::string::npos) << out;
}

TEST_F(AutoplayTest, AFrameLimitEndsTheRunAndTheReportNamesTheLoadedLevel) {
    EXPECT_EQ(Game(" --frames 10"), 0) << out;
    EXPECT_EQ(Report()["levelsWon"], 0);
    EXPECT_EQ(Report()["level"], "First Move");
}

}  // namespace
