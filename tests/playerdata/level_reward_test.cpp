/*
 * Checks the money a win pays and the x3 offer that multiplies it in return for an advertisement.
 * The fixture runs the shipped game, replaces its advertisement service with a scripted one and
 * then plays mostly by taps. A win adds 100; a tap on the x3 button makes the game ask the
 * scripted service for a show, and the result it reports decides whether the money rises to 300.
 * Outcomes are read from the player record, from the labels on screen and from the saved JSON.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/preferences.h"
#include "generated/contexts.h"
#include "src/ads/advertisement_service.h"
#include "tests/common/case_name.h"
#include "tests/common/log_capture.h"
#include "tests/common/shipped_game.h"

namespace {

using Core::Advertisement::IAdvertisementService;

// A rewarded advertisement that ends as the test says: each show takes the next result (true:
// the reward was earned). Everything else succeeds at once, as the shipped adapter does.
class ScriptedAds final : public IAdvertisementService {
public:
    std::deque<bool> results;
    int shows = 0;

    void Initialize(Callback complete) override { Call(complete); }
    void CreateBannerAdOnTop(Callback complete, Callback) override { Call(complete); }
    void CreateBannerAdOnBottom(Callback complete, Callback) override { Call(complete); }
    void DestroyBannerAd() override {}
    void BannerShow(bool) override {}
    void SetBannerPositionToTop() override {}
    void SetBannerPositionToBottom() override {}
    void GetBannerSize(float&, float&) override {}
    void CreateInterstitialAd(Callback complete, Callback) override { Call(complete); }
    void ShowInterstitial(Callback complete) override { Call(complete); }
    void DestroyInterstitial() override {}
    void CreateRewardedAd(Callback complete, Callback) override { Call(complete); }
    void ShowRewardedAd(RewardCallback complete) override {
        ++shows;
        // A show beyond the script counts as not earned, so an unplanned one grants nothing but
        // still appears in the count of shows.
        const bool earned = results.empty() ? false : results.front();
        if (!results.empty()) {
            results.pop_front();
        }
        // The callback runs inside this call, so the game has its answer before ShowRewardedAd
        // returns.
        if (complete) {
            complete(earned);
        }
    }
    void DisableBannerAndInterstitialAd() override {}

private:
    static void Call(const Callback& c) {
        if (c) {
            c();
        }
    }
};

class LevelReward : public ::testing::Test {
protected:
    LevelReward() {
        game.Frames(5);  // the record loads, the first level is built, the main menu shows
        // Swapped in by address after the startup frames, so the count of shows starts at zero
        // with the main menu open.
        Contexts::sharedInstance().advertisement.serviceEntity()->ReplaceService(&ads);
    }

    // With exceptions turned off by the last argument, text that is not JSON gives a discarded
    // value instead of a throw.
    nlohmann::json Stored() {
        return nlohmann::json::parse(engine::Preferences::GetString("playerData"), nullptr, false);
    }
    // A request as the x3 button makes it, also while the button is hidden.
    void RequestX3() {
        // Creating the input entity directly goes around the button, so the game's own rules about
        // the offer are tested, not just the button's visibility.
        Contexts::sharedInstance().input.CreateEntity()->isButtonGetXRewardCompleteLevel(true);
        game.Frames(3);
    }

    // Declared before the game, so it is constructed first and destroyed last and can capture
    // through the game's whole life.
    rs_test::LogCapture log;
    rs_test::ShippedGame game;
    ScriptedAds ads;
};

TEST_F(LevelReward, AWinAddsTheLevelRewardToTheMoneyAndTheVictoryShowsIt) {
    ASSERT_EQ(game.money(), 0);
    game.StartAndWin();
    EXPECT_EQ(game.openScreen(), "UIVictoryScreen");
    EXPECT_EQ(game.money(), 100);
    ASSERT_TRUE(game.record().hasPlayerMoneyReward());
    EXPECT_EQ(game.record().playerMoneyReward()->value, 100);

    // Saved in the record's own member; the stored document keeps its four members, in order.
    const std::string stored = engine::Preferences::GetString("playerData");
    // The reward the record carries has no member of its own in this text; what is stored is the
    // money it was added to.
    EXPECT_EQ(stored,
              "{\"Core.PlayerData.PlayerCurrentGameLevelComponent\":1,"
              "\"Core.PlayerData.PlayerGameLevelCountComponent\":1,"
              "\"Core.PlayerData.PlayerMoneyComponent\":100,"
              "\"Core.PlayerData.PlayerTotalScoreComponent\":0}");
}

TEST_F(LevelReward, TheMainMenuMoneyLabelGrowsWithEachWin) {
    game.StartAndWin();
    game.Tap("ButtonCompleteGame");
    game.StartAndWin();
    game.Tap("ButtonCompleteGame");
    EXPECT_EQ(game.openScreen(), "UIMainMenuScreen");
    EXPECT_EQ(game.money(), 200);
    EXPECT_EQ(game.TextOf("Money"), "200");
}

struct X3Case {
    const char* name;
    std::vector<bool> adResults;  // what each show reports, in order
    int taps;                     // taps on the x3 button after the win
    int money;                    // money afterwards
    int shownReward;              // the victory's reward label value afterwards
    int shows;                    // advertisements shown
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in a failure instead
// of the raw contents.
void PrintTo(const X3Case& c, std::ostream* os) {
    *os << c.name;
}

class LevelRewardX3 : public LevelReward, public ::testing::WithParamInterface<X3Case> {};

TEST_P(LevelRewardX3, MultipliesTheWinsRewardOnceAndOnlyOnAReportedSuccess) {
    const X3Case& c = GetParam();
    ads.results.assign(c.adResults.begin(), c.adResults.end());
    game.StartAndWin();
    for (int i = 0; i < c.taps; ++i) {
        // Money above 100 means that the reward has been multiplied already. From then on the loop
        // raises the request directly, because a tap could not reach the hidden button.
        if (game.money() > 100) {
            RequestX3();  // the button is hidden once the reward is multiplied
        } else {
            game.Tap("ButtonGetXRewardCompleteLevel");
        }
    }
    EXPECT_EQ(game.money(), c.money);
    EXPECT_EQ(game.record().playerMoneyReward()->value, c.shownReward);
    EXPECT_EQ(ads.shows, c.shows);
    EXPECT_EQ(Stored()["Core.PlayerData.PlayerMoneyComponent"], c.money) << "saved";
}

// In the last case the first tap takes false and the money stays 100, and the second takes true
// and makes it 300. The third is a direct request that shows nothing, so one result is left over
// and the shows stay at 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelRewardX3,
    ::testing::Values(X3Case{"NoTap", {}, 0, 100, 100, 0},
                      X3Case{"ReportedSuccess", {true}, 1, 300, 300, 1},
                      X3Case{"SecondTapAfterSuccessShowsNothing", {true, true}, 2, 300, 300, 1},
                      X3Case{"ReportedFailureGrantsNothing", {false}, 1, 100, 100, 1},
                      X3Case{"FailureThenSuccessGrantsOnce", {false, true, true}, 3, 300, 300, 2}),
    [](const auto& info) { return rs_test::CaseName(info.param.name, info.index); });

TEST_F(LevelReward, TheX3ButtonHidesOnceUsedAndReturnsWithTheNextWin) {
    ads.results = {true, true};
    game.StartAndWin();
    game.Tap("ButtonGetXRewardCompleteLevel");
    engine::SceneObject* button = game.Object("X3 Button");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(game.TextOf("Reward"), "+300");

    game.Tap("ButtonCompleteGame");
    game.StartAndWin();
    // The pointer taken after the first win is still used here: the same object is switched back
    // on, not built anew.
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(game.TextOf("Reward"), "+100");
    // The first win left 300, the second adds 100, and multiplying that one adds the missing 200,
    // which makes 600.
    game.Tap("ButtonGetXRewardCompleteLevel");
    EXPECT_EQ(game.money(), 600) << "each win has an offer of its own";
}

TEST_F(LevelReward, NoOfferBeforeAWinNorAfterTheNextLevelStarts) {
    // Both results are successes on purpose: if a request were wrongly accepted, it would change
    // the money as well as the count of shows.
    ads.results = {true, true};
    RequestX3();
    EXPECT_EQ(game.money(), 0);
    EXPECT_EQ(ads.shows, 0);

    game.StartAndWin();
    game.Tap("ButtonCompleteGame");
    game.Tap("ButtonStartGame");
    RequestX3();
    // 100 is the plain reward of the one win; its offer ended when the next level started.
    EXPECT_EQ(game.money(), 100);
    EXPECT_EQ(ads.shows, 0);
}

}  // namespace
