#include <gtest/gtest.h>

#include <string>

#include "engine/assets/preferences.h"
#include "generated/contexts.h"
#include "src/playerdata/level_records.h"
#include "src/ui/ui_level_select_screen.h"
#include "tests/common/case_name.h"
#include "tests/common/log_capture.h"
#include "tests/common/shipped_game.h"

namespace {

using Core::PlayerData::LevelRecord;
using Core::PlayerData::LevelRecords;

// The stars line without its colour tags: filled and hollow stars.
std::string Plain(std::string text) {
    std::string out;
    bool tag = false;
    for (char c : text) {
        if (c == '<') {
            tag = true;
        } else if (c == '>') {
            tag = false;
        } else if (!tag) {
            out.push_back(c);
        }
    }
    return out;
}

std::string Stars(int filled) {
    std::string line;
    for (int i = 0; i < 3; ++i) {
        line += i < filled ? "\xE2\x98\x85" : "\xE2\x98\x86";
    }
    return line;
}

// The shipped game at the main menu, with the first level built: one shape, one move from its
// slot.
class VictoryStars : public ::testing::Test {
protected:
    VictoryStars() { game.Frames(5); }

    // Plays the first level as a player does: press on the shape, release on its slot.
    void WinTheFirstLevel() {
        game.Tap("ButtonStartGame");
        game.Play("press-on Shape Red(Clone)\nwait 3\nrelease-on Finish Red 2\n", 200);
        ASSERT_EQ(game.openScreen(), "UIVictoryScreen");
    }

    rs_test::LogCapture log;
    rs_test::ShippedGame game;
};

TEST_F(VictoryStars, AWinInTheFewestMovesShowsThreeStarsAndTheLevelKeepsThem) {
    WinTheFirstLevel();
    EXPECT_EQ(Plain(game.TextOf("Victory Stars")), Stars(3));
    EXPECT_EQ(game.TextOf("Victory Moves"), "Moves 1 / 1");
    EXPECT_EQ(LevelRecords::Of("First Move"), (LevelRecord{3, 1}));
    EXPECT_EQ(engine::Preferences::GetString("levelRecords"),
              R"({"First Move":{"moves":1,"stars":3}})");
}

TEST_F(VictoryStars, TheLevelSelectShowsTheBestStarsOfEachLevelWon) {
    WinTheFirstLevel();
    game.Tap("ButtonCompleteGame");
    game.Tap("ButtonOpenLevelSelect");
    auto* screen = game.scene.FindObjectOfType<UI::UILevelSelectScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->cells().size(), 2u) << "the level won and the one reached";
    EXPECT_EQ(Plain(screen->cells()[0]->starsText->text()), Stars(3));
    EXPECT_EQ(screen->cells()[1]->starsText->text(), "") << "not won yet";
}

}  // namespace
