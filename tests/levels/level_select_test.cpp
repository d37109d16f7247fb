/*
 * Plays the shipped game through its level select and checks which level is built, which index
 * stays stored and what the log tells of it. Each test starts from a stored record at index 5,
 * then acts by tapping buttons, by setting the victory transition on the shared state context, or
 * by creating a request entity of its own. Results are read back from the scene, the stored
 * preferences and the captured log. Positions count from zero in the record, the level list and
 * the logged events but from one on the buttons and in the texts, so PlayLevel3 stands for
 * position 2.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/preferences.h"
#include "engine/scene/scene.h"
#include "generated/contexts.h"
#include "src/core/configs/configs_catalogs_manager.h"
#include "src/core/configs/game_levels_config.h"
#include "src/gameplay/level_schema.h"
#include "src/levels/level_templates.h"
#include "src/ui/ui_level_select_screen.h"
#include "tests/common/case_name.h"
#include "tests/common/log_capture.h"
#include "tests/common/shipped_game.h"

namespace {

// The stored record of a player who has got to `index` (zero-based), as the game saves it.
std::string StoredProgress(int index) {
    // The level index and the level count get the same number: StoredProgress(5) holds 5 in both,
    // with money and score at 0.
    return "{\"Core.PlayerData.PlayerCurrentGameLevelComponent\":" + std::to_string(index) +
           ",\"Core.PlayerData.PlayerGameLevelCountComponent\":" + std::to_string(index) +
           ",\"Core.PlayerData.PlayerMoneyComponent\":0,"
           "\"Core.PlayerData.PlayerTotalScoreComponent\":0}";
}

// A game whose player has got to level 6 (index 5), at the main menu.
class LevelSelect : public ::testing::Test {
protected:
    LevelSelect() {
        // The members are constructed before this body runs, so the record is written once `game`
        // exists but before the frames asked for here. Swapping the two lines would run those
        // frames without index 5 in the store.
        engine::Preferences::SetString("playerData", StoredProgress(5));
        game.Frames(5);
    }

    std::string Loaded() {
        // With no level in the scene the result is "(none)", so a failed comparison prints
        // readable words and no null pointer is followed.
        const auto* level = game.scene.FindObjectOfType<Core::GameLevels::LevelSchema>();
        return level != nullptr ? level->name() : std::string("(none)");
    }
    // The name of the list's level at `position`.
    static std::string ListLevel(int position) {
        // Expected names come from the same list and templates that the game's configuration
        // gives, so the tests need no level names of their own. The position must lie within the
        // list and its template must load, as the result is used directly.
        const auto& list =
            Core::Configs::ConfigsCatalogsManager::GetConfig<GameLevelsConfig>()->GameLevels();
        std::string fault;
        return Core::GameLevels::LevelTemplates::Find(
                   list[static_cast<std::size_t>(position)].levelSchema, fault)
            ->name();
    }
    int StoredIndex() {
        const auto stored =
            nlohmann::json::parse(engine::Preferences::GetString("playerData"), nullptr, false);
        // A record that lacks the key reads as -1, a value none of the tests expects.
        return stored.value("Core.PlayerData.PlayerCurrentGameLevelComponent", -1);
    }
    // The level numbers the logged level events of one result ("start", "win") carry, oldest
    // first.
    std::vector<int> EventNumbers(const std::string& result) const {
        std::vector<int> numbers;
        const std::string number = "level_number=";
        for (const auto& entry : log.entries) {
            const std::string& m = entry.message;
            // The message must begin with the number, and the result must fill a whole line of it,
            // so "win" cannot match a longer word. For "level_number=2\nresult=start\n" the number
            // is read from behind the prefix, and std::stoi stops at the line break with 2.
            if (m.rfind(number, 0) == 0 && m.find("\nresult=" + result + "\n") != std::string::npos) {
                numbers.push_back(std::stoi(m.substr(number.size())));
            }
        }
        return numbers;
    }
    // Sets the victory transition directly instead of solving the level, then runs three frames so
    // that the game's systems have acted on it before the test looks.
    void Win() {
        Contexts::sharedInstance().state.appStateEntity()->transitionVictory(true);
        game.Frames(3);
    }

    // Declared before `game`, so it is constructed first and destroyed last: it covers all that
    // the game logs, from start to teardown.
    rs_test::LogCapture log;
    rs_test::ShippedGame game;
};

TEST_F(LevelSelect, ShowsTheLevelsReachedSoFarWithTheCurrentOneLast) {
    game.Tap("ButtonOpenLevelSelect");
    EXPECT_EQ(game.openScreen(), "UILevelSelectScreen");
    auto* screen = game.scene.FindObjectOfType<UI::UILevelSelectScreen>();
    ASSERT_NE(screen, nullptr);
    std::vector<std::string> shown;
    for (UI::UILevelButton* cell : screen->cells()) {
        // The screen may hold more cells than it shows, so only the active ones count. Index 5
        // makes six levels reached, hence "1" to "6".
        if (cell->sceneObject().activeInHierarchy()) {
            shown.push_back(cell->numberText->text());
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));

    game.Tap("ButtonOpenMainMenu");
    EXPECT_EQ(game.openScreen(), "UIMainMenuScreen");
}

struct ReplayCase {
    const char* name;
    // Must be below 6, the player's own level, for the case to be a replay.
    int level;  // the number tapped in the level select, 1 for the first
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const ReplayCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelSelectReplay : public LevelSelect, public ::testing::WithParamInterface<ReplayCase> {};

// The player's index is checked after the win and again after the tap on Next, since either step
// could move it. Both the live index and the stored one must stay at 5.
TEST_P(LevelSelectReplay, AWonEarlierLevelLeavesTheStoredIndexWhereItWas) {
    const ReplayCase& c = GetParam();
    game.Tap("ButtonOpenLevelSelect");
    game.Tap("PlayLevel" + std::to_string(c.level));
    EXPECT_EQ(game.openScreen(), "UIGameScreen");
    EXPECT_EQ(Loaded(), ListLevel(c.level - 1));

    Win();
    EXPECT_EQ(game.openScreen(), "UIVictoryScreen");
    EXPECT_EQ(game.TextOf("Level Text"), "Level " + std::to_string(c.level) + "\nComplete");
    EXPECT_EQ(game.levelIndex(), 5);
    EXPECT_EQ(StoredIndex(), 5);

    game.Tap("ButtonCompleteGame");
    EXPECT_EQ(game.levelIndex(), 5);
    EXPECT_EQ(StoredIndex(), 5);
    // The button's number, taken as a zero-based position, is already the following level: after a
    // replay of level 3 at position 2, position 3 is loaded.
    EXPECT_EQ(Loaded(), ListLevel(c.level)) << "Next goes on to the following level of the list";
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelSelectReplay,
                         ::testing::Values(ReplayCase{"TheFirstLevel", 1},
                                           ReplayCase{"AMiddleLevel", 3},
                                           ReplayCase{"TheOneBeforeTheCurrent", 5}),
                         [](const auto& info) {
                             return rs_test::CaseName(info.param.name, info.index);
                         });

// The analytics level events name the level played: a replay's own list position, and the
// player's index again once play is back at the player's level.
TEST_F(LevelSelect, LevelEventsOfAReplayReportTheReplayedLevel) {
    game.Tap("ButtonOpenLevelSelect");
    game.Tap("PlayLevel3");
    // The log is never emptied during the test, so each later check repeats the starts before it:
    // 2 for the replay, then 3 for the level after it, then 5 for the player's own level.
    EXPECT_EQ(EventNumbers("start"), std::vector<int>{2}) << log.Text();
    Win();
    EXPECT_EQ(EventNumbers("win"), std::vector<int>{2});

    game.Tap("ButtonCompleteGame");
    game.Tap("ButtonStartGame");
    EXPECT_EQ(EventNumbers("start"), (std::vector<int>{2, 3})) << "Next plays the following level";

    game.Tap("ButtonOpenMainMenu");
    game.Tap("ButtonOpenLevelSelect");
    game.Tap("PlayLevel6");
    EXPECT_EQ(EventNumbers("start"), (std::vector<int>{2, 3, 5})) << "the player's own level";
}

TEST_F(LevelSelect, ReplaysGoOnUntilTheCurrentLevelThenPlayMovesOn) {
    game.Tap("ButtonOpenLevelSelect");
    // Level 5 is the last one before the player's, so a single win and Next lead from the replays
    // back to position 5. Only the win there raises the index, from 5 to 6.
    game.Tap("PlayLevel5");
    Win();
    game.Tap("ButtonCompleteGame");
    EXPECT_EQ(Loaded(), ListLevel(5)) << "the level the player had got to";
    game.Tap("ButtonStartGame");
    Win();
    EXPECT_EQ(game.levelIndex(), 6) << "its win moves the player on";
    EXPECT_EQ(StoredIndex(), 6);
}

TEST_F(LevelSelect, TheCurrentLevelIsPlayedAsTheMainMenuWouldAndRestartKeepsAReplay) {
    game.Tap("ButtonOpenLevelSelect");
    game.Tap("PlayLevel6");
    EXPECT_EQ(Loaded(), ListLevel(5));
    Win();
    EXPECT_EQ(game.levelIndex(), 6);

    game.Tap("ButtonCompleteGame");
    game.Tap("ButtonOpenLevelSelect");
    // The index is now 6, so level 2 at position 1 is a replay. A restart that went by the
    // player's index would build position 6 instead.
    game.Tap("PlayLevel2");
    game.Tap("ButtonRestartGame");
    EXPECT_EQ(Loaded(), ListLevel(1)) << "a restart builds the replayed level again";
    EXPECT_EQ(game.levelIndex(), 6);
}

TEST_F(LevelSelect, ALevelNotReachedIsRefusedAndNothingLoads) {
    const std::string before = Loaded();
    auto* request = Contexts::sharedInstance().input.CreateEntity();
    // The request is made by hand because the screen shows no button beyond level 6. It carries
    // the zero-based position 9, which the log names as level 10.
    request->AddButtonPlayLevel(9);
    game.Frames(3);
    EXPECT_EQ(Loaded(), before);
    EXPECT_EQ(game.openScreen(), "UIMainMenuScreen");
    EXPECT_TRUE(log.Contains("level 10 has not been reached"));
}

}  // namespace
