#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/common/temp_dir.h"

namespace {

// The game program as built, run on the shipped assets.
class AutoplayTest : public ::testing::Test {
protected:
    int Game(const std::string& args, const std::string& env = "") {
        const std::string cmd = env + std::string(RS_GAME_EXE) + " --headless --autoplay" + args +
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

// The developer key 1 starts the level before the player reaches the start button: the level is
// then played through the pointer alone.
TEST_F(AutoplayTest, PlaysALevelToItsWinThroughThePointer) {
    ASSERT_EQ(Game(" --levels 1" + Script("wait 10\nkey 1\n")), 0) << out;
    EXPECT_EQ(Report()["levelsWon"], 1);
    EXPECT_EQ(StoredRecord()["Core.PlayerData.PlayerCurrentGameLevelComponent"], 1);
    EXPECT_NE(out.find("level 1 \"First Move\": 1 move (fewest 1)"), std::string::npos) << out;
}

// From the main menu on, through the start and complete buttons of the screens.
TEST_F(AutoplayTest, WinsFiveLevelsThroughTheScreensAndStoresTheNextIndex) {
    ASSERT_EQ(Game(" --levels 5"), 0) << out;
    const auto report = Report();
    EXPECT_EQ(report["levelsWon"], 5);
    EXPECT_EQ(report["log"]["error"], 0);
    EXPECT_EQ(StoredRecord()["Core.PlayerData.PlayerCurrentGameLevelComponent"], 5);
    for (const char* line :
         {"level 1 \"First Move\": 1 move (fewest 1)", "level 2 \"Corner\": 2 moves (fewest 2)",
          "level 5 \"Wrong Slot\": 4 moves (fewest 4)"}) {
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    }
}

// Far past the first pass, through the random loop of reusable levels: no error, every level
// played in its fewest moves, and the memory after the first pass stays where it was.
// Under AddressSanitizer freed blocks wait in a quarantine (256 MiB by default) before they are
// reused, so the resident size climbs while it fills whatever the game does; a small one fills
// within the first pass and still catches a use of recently freed memory. Without the
// sanitizer the option is ignored.
TEST_F(AutoplayTest, ThreeHundredLevelsRunTheRandomLoopWithFlatMemory) {
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::string options = asan != nullptr ? std::string(asan) + ":" : "";
    options += "quarantine_size_mb=8";
    ASSERT_EQ(options.find('\''), std::string::npos) << options;
    ASSERT_EQ(Game(" --levels 300", "ASAN_OPTIONS='" + options + "' "), 0) << out;
    const auto report = Report();
    EXPECT_EQ(report["levelsWon"], 300);
    EXPECT_EQ(report["log"]["error"], 0);
    EXPECT_EQ(report["log"]["warning"], 0);
    int lines = 0;
    for (std::size_t at = out.find("\nlevel "); at != std::string::npos;
         at = out.find("\nlevel ", at + 1)) {
        ++lines;
        const std::string line = out.substr(at + 1, out.find('\n', at + 1) - at - 1);
        const auto made = std::stoi(line.substr(line.find("\": ") + 3));
        const auto fewest = std::stoi(line.substr(line.find("(fewest ") + 8));
        EXPECT_EQ(made, fewest) << line;
    }
    EXPECT_EQ(lines + (out.rfind("level 1 ", 0) == 0 ? 1 : 0), 300);
    const auto MiB = [this](const std::string& after) {
        const std::size_t at = out.find(after);
        return at == std::string::npos ? -1 : std::stoi(out.substr(at + after.size()));
    };
    const int firstPass = MiB("levels done; memory now ");
    const int end = MiB("frames; memory now ");
    ASSERT_GT(firstPass, 0) << out;
    EXPECT_LE(end - firstPass, 4) << "MiB after the first pass: " << firstPass
                                  << ", at the end: " << end;
}

TEST_F(AutoplayTest, AFrameLimitEndsTheRunAndTheReportNamesTheLoadedLevel) {
    EXPECT_EQ(Game(" --frames 10"), 0) << out;
    EXPECT_EQ(Report()["levelsWon"], 0);
    EXPECT_EQ(Report()["level"], "First Move");
}

// The shipped assets copied, with some level files broken, and a stored record at a level index.
class BrokenLevels : public AutoplayTest {
protected:
    void Copy() {
        assets = dir / "assets";
        std::filesystem::copy(RS_SHIPPED_ASSETS, assets, std::filesystem::copy_options::recursive);
    }
    void Break(const std::string& level) {
        rs_test::TempDir::Write(assets / "levels" / level, "{ \"broken\": ");
    }
    void StoreIndex(int index) {
        const std::string record =
            "{\"Core.PlayerData.PlayerCurrentGameLevelComponent\":" + std::to_string(index) + "}";
        rs_test::TempDir::Write(dir / "prefs.json", nlohmann::json{{"playerData", record}}.dump());
    }
    std::string Err() const { return rs_test::TempDir::Read(dir / "err"); }
    // How many lines of standard error name `text`.
    int LinesNaming(const std::string& text) const {
        const std::string err = Err();
        int lines = 0;
        std::size_t start = 0;
        while (start < err.size()) {
            std::size_t end = err.find('\n', start);
            end = end == std::string::npos ? err.size() : end;
            lines += err.substr(start, end - start).find(text) != std::string::npos ? 1 : 0;
            start = end + 1;
        }
        return lines;
    }

    std::filesystem::path assets;
};

// A broken level of the list is named once at start; a player whose progress points at it
// plays the next level instead, and the progress moves on from there.
TEST_F(BrokenLevels, ABrokenLevelIsNamedAtStartAndPassedOver) {
    Copy();
    Break("27_labyrinth.json");
    StoreIndex(26);
    ASSERT_EQ(Game(" --levels 1 --assets " + assets.string()), 0) << out << Err();
    EXPECT_EQ(LinesNaming("\"levels/27_labyrinth.json\""), 1) << Err();
    EXPECT_EQ(LinesNaming("Levels refused, passed over in play (1 of 32): 27 "), 1) << Err();
    EXPECT_NE(out.find("level 27 \"Rush Hour\": "), std::string::npos) << out;
    EXPECT_EQ(StoredRecord()["Core.PlayerData.PlayerCurrentGameLevelComponent"], 27);
}

TEST_F(BrokenLevels, FortyLevelsAreWonPastABrokenOne) {
    Copy();
    Break("27_labyrinth.json");
    ASSERT_EQ(Game(" --levels 40 --assets " + assets.string()), 0) << out << Err();
    EXPECT_EQ(Report()["levelsWon"], 40);
    EXPECT_EQ(StoredRecord()["Core.PlayerData.PlayerCurrentGameLevelComponent"], 40);
}

TEST_F(BrokenLevels, AListWithoutALevelThatCanBeBuiltStopsWithExitCodeOneNamingThem) {
    Copy();
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(assets / "levels")) {
        files.push_back(entry.path().filename().string());
    }
    for (const std::string& file : files) {
        Break(file);
    }
    EXPECT_EQ(Game(" --levels 1 --assets " + assets.string()), 1) << out << Err();
    EXPECT_EQ(LinesNaming("No level of the list can be built"), 1) << Err();
    for (const char* file : {"01_first_move.json", "27_labyrinth.json", "32_grand_finale.json"}) {
        EXPECT_EQ(LinesNaming("\"levels/" + std::string(file) + "\": "), 1) << file << "\n"
                                                                            << Err();
    }
}

// Hand-made stored records: the game reaches the menu, plays a level, and the text as it was
// stored is kept aside byte for byte before the first save writes over it.
struct StoredRecordCase {
    const char* name;
    std::string record;
    int levelAfterAWin;
};

void PrintTo(const StoredRecordCase& c, std::ostream* os) {
    *os << c.name;
}

class StoredRecords : public AutoplayTest,
                      public ::testing::WithParamInterface<StoredRecordCase> {};

TEST_P(StoredRecords, TheGamePlaysAndTheStoredTextIsKeptAside) {
    const StoredRecordCase& c = GetParam();
    rs_test::TempDir::Write(dir / "prefs.json", nlohmann::json{{"playerData", c.record}}.dump());
    ASSERT_EQ(Game(" --levels 1"), 0) << out << rs_test::TempDir::Read(dir / "err");
    EXPECT_EQ(Report()["levelsWon"], 1);
    EXPECT_EQ(StoredRecord()["Core.PlayerData.PlayerCurrentGameLevelComponent"], c.levelAfterAWin);
    const auto prefs = nlohmann::json::parse(rs_test::TempDir::Read(dir / "prefs.json"));
    ASSERT_TRUE(prefs.contains("playerData.corrupt")) << prefs.dump();
    EXPECT_EQ(prefs["playerData.corrupt"], c.record);
}

const char* const kLevelKey = "\"Core.PlayerData.PlayerCurrentGameLevelComponent\":";

INSTANTIATE_TEST_SUITE_P(
    Records, StoredRecords,
    ::testing::Values(
        StoredRecordCase{"ANumberAsText", "{" + std::string(kLevelKey) + "\"12\"}", 1},
        StoredRecordCase{"AFraction", "{" + std::string(kLevelKey) + "12.5}", 13},
        StoredRecordCase{"BeyondThirtyTwoBits", "{" + std::string(kLevelKey) + "2147483648}", 1},
        StoredRecordCase{"ANegativeIndex", "{" + std::string(kLevelKey) + "-1}", 1},
        StoredRecordCase{"TheSmallestIndex", "{" + std::string(kLevelKey) + "-2147483648}", 1},
        StoredRecordCase{
            "TheLevelCleanupFlag",
            "{" + std::string(kLevelKey) + "3,\"Core.GameLevels.GameLevelCleanupComponent\":true}",
            4}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
