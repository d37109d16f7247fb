/*
 * Checks in process how the UI answers to state: which screen a transition flag opens, what the
 * views show of the player record, and what start-up does with a missing root or an empty slot.
 * UiScreens tests use the whole UiGame: a first Frame links and hides the screens, then a flag or
 * value is set and another Frame carries it to the listeners. UiStartUp has a bare scene and only
 * the start-up group, so a test can leave parts out. Both share Contexts and the static
 * open-screen pointer, and reset them at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "generated/input_components_lookup.h"
#include "ui_game_fixture.h"

namespace {

using Strings = std::vector<std::string>;
using uitest::UiGame;

class UiScreens : public ::testing::Test {
protected:
    // Declared before ui, so it hears the fixture being built and is still listening while it is
    // torn down.
    uitest::LogLines log;
    UiGame ui;
};

TEST_F(UiScreens, TheFirstFrameLinksEveryScreenHiddenAndCentred) {
    ui.Frame();
    // No transition flag has been raised yet, so nothing may open by itself.
    EXPECT_EQ(ui.Shown(), Strings{});
    EXPECT_EQ(ui.Open(), "none");
    for (Core::UI::UIScreen* s : ui.root->uiScreens) {
        ASSERT_NE(s->UIEntity(), nullptr) << s->sceneObject().name();
        EXPECT_EQ(s->UIEntity()->rectTransform()->value, s->GetBehaviour<engine::RectTransform>());
        // The screens were authored at least 1080 units to the right, so a zero position proves
        // that start-up moved them.
        EXPECT_EQ(s->transform().localPosition(), glm::vec3(0.0f));
        EXPECT_EQ(s->GetBehaviour<engine::RectTransform>()->screenRect(),
                  (engine::Rect{0, 0, 720, 1280}));
    }
}

TEST_F(UiScreens, TheShowcaseSpritesAreLinkedOnTheFirstFrame) {
    ui.Frame();
    for (ShapeSprite* sprite : ui.game->uiRef->spriteList) {
        // The game screen is hidden by the end of this frame, so the linking cannot wait until it
        // opens.
        ASSERT_NE(sprite->GameEntity(), nullptr) << sprite->sceneObject().name();
        EXPECT_TRUE(sprite->GameEntity()->isShapeSprite());
        EXPECT_EQ(sprite->GameEntity()->shapeSpriteName()->shapeName, sprite->sceneObject().name());
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

struct TransitionCase {
    const char* name;
    std::vector<void (StateEntity::*)(bool)> flags;  // all set in one frame
    const char* shown;
};

void PrintTo(const TransitionCase& c, std::ostream* os) {
    *os << c.name;
}

class UiScreenTransitions : public UiScreens,
                            public ::testing::WithParamInterface<TransitionCase> {};

// The State event group announces in its own order (CompleteLevel, Defeat, Game, Loading,
// MainMenu, Restart, Victory), and the screen announced last stays open.
TEST_P(UiScreenTransitions, OneScreenShowsTheOneTheEventOrderOpensLast) {
    ui.Frame();
    // All flags are raised before the one Frame, so the order in the table has no say.
    // MainMenuWithVictory raises Victory first and MainMenu second, yet Victory stays open because
    // it is announced later.
    for (auto flag : GetParam().flags) {
        (ui.appState().*flag)(true);
    }
    ui.Frame();
    // The whole list is compared, so a second screen left visible fails the case too.
    EXPECT_EQ(ui.Shown(), Strings{GetParam().shown});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UiScreenTransitions,
    ::testing::Values(
        TransitionCase{"MainMenu", {&StateEntity::transitionMainMenu}, "Main menu"},
        TransitionCase{"Game", {&StateEntity::transitionGame}, "Game screen"},
        TransitionCase{"Victory", {&StateEntity::transitionVictory}, "Victory screen"},
        TransitionCase{"Defeat", {&StateEntity::transitionDefeat}, "Defeat screen"},
        TransitionCase{"CompleteLevelWithMainMenu",
                       {&StateEntity::transitionCompleteLevel, &StateEntity::transitionMainMenu},
                       "Main menu"},
        TransitionCase{"MainMenuWithVictory",
                       {&StateEntity::transitionVictory, &StateEntity::transitionMainMenu},
                       "Victory screen"},
        TransitionCase{"GameWithDefeat",
                       {&StateEntity::transitionDefeat, &StateEntity::transitionGame},
                       "Game screen"},
        TransitionCase{"RestartLeadsToTheMainMenuInTheSameFrame",
                       {&StateEntity::transitionRestart},
                       "Main menu"}),
    [](const ::testing::TestParamInfo<TransitionCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(UiScreens, OpeningAnotherScreenClosesTheOneBefore) {
    ui.Frame();
    ui.appState().transitionMainMenu(true);
    ui.Frame();
    ui.appState().transitionGame(true);
    ui.Frame();
    EXPECT_EQ(ui.Shown(), Strings{"Game screen"});
    EXPECT_EQ(ui.Open(), "UIGameScreen");
    // Here the screen to open and the one to close are the same, so closing the old one must not
    // hide it.
    ui.game->Open();  // again: it stays shown
    EXPECT_EQ(ui.Shown(), Strings{"Game screen"});
}

TEST_F(UiScreens, ADestroyedOpenScreenIsPassedOverAndNeverCalled) {
    ui.Frame();
    ui.appState().transitionVictory(true);
    ui.Frame();
    ui.scene.Destroy(ui.victory->sceneObject());
    // Destroy only marks the object; this call carries it out now, so the next Frame starts
    // without the screen.
    ui.scene.DestroyPending();
    EXPECT_EQ(ui.Open(), "none");
    // Victory is announced after Game, so a destroyed screen that still listened would be called
    // last. The level change below would reach its text in the same way.
    ui.appState().transitionVictory(true);
    ui.appState().transitionGame(true);
    ui.record().ReplacePlayerCurrentGameLevel(3);
    ui.Frame();
    EXPECT_EQ(ui.Open(), "UIGameScreen");
}

TEST_F(UiScreens, TheVictoryTextFollowsTheLevelIndex) {
    ui.Frame();
    // The victory screen is not opened in this test, so the text has to follow the record while
    // hidden. The index is shown as stored, with nothing added: 4 gives "Level 4".
    ui.record().ReplacePlayerCurrentGameLevel(4);
    ui.Frame();
    EXPECT_EQ(ui.victory->textVictory->text(), "Level 4\nComplete");
    ui.record().ReplacePlayerCurrentGameLevel(5);
    ui.Frame();
    EXPECT_EQ(ui.victory->textVictory->text(), "Level 5\nComplete");
}

TEST_F(UiScreens, ViewsShowTheRecordLiveFromTheirFirstFrame) {
    // Written well before the view starts, so "12" can only appear if the view reads the current
    // value on starting. The later 40 tests the live update.
    ui.record().AddPlayerMoney(12);
    ui.Frame();
    ui.appState().transitionGame(true);
    // Frame runs the scene before the systems, so this one opens the screen at its end and only
    // the next one can start the views on it.
    ui.Frame();
    ui.Frame();  // the views start once their screen shows
    EXPECT_EQ(ui.moneyView->moneyTextField->text(), "12");
    ui.record().ReplacePlayerMoney(40);
    ui.record().AddPlayerGameLevelProgress(0.25f);
    // The reward view is still asleep under the hidden victory screen, so this value too must be
    // picked up when it starts.
    ui.record().AddPlayerMoneyReward(7);
    ui.Frame();
    EXPECT_EQ(ui.moneyView->moneyTextField->text(), "40");
    EXPECT_EQ(ui.progressView->slider->value(), 0.25f);
    ui.appState().transitionVictory(true);
    ui.Frame();
    ui.Frame();
    EXPECT_EQ(ui.rewardView->levelMoneyRewardTextField->text(), "+7");
}

TEST_F(UiScreens, TheReportNamesTheOpenScreen) {
    Core::UI::RegisterOpenScreenReport();
    nlohmann::json report = nlohmann::json::object();
    engine::Report::Fill(report);
    // Indexing a non-const json object adds a null for a missing key, so this holds whether the
    // entry was written as null or left out.
    EXPECT_EQ(report["openScreen"], nullptr);
    ui.Frame();
    ui.appState().transitionMainMenu(true);
    ui.Frame();
    engine::Report::Fill(report);
    EXPECT_EQ(report["openScreen"], "UIMainMenuScreen");
}

}  // namespace

namespace {

class UiStartUp : public ::testing::Test {
protected:
    UiStartUp() { engine::Scene::SetCurrent(&scene); }
    ~UiStartUp() override {
        scene.Clear();
        engine::Scene::SetCurrent(nullptr);
        Contexts::sharedInstance().Reset();
        Core::UI::UIScreen::currentOpenScreen = nullptr;
    }
    // Called after a test has shaped the scene, because Initialize looks for the root there and
    // links the screens. The empty-slot test checks the result without any Execute.
    void Start() {
        Contexts& c = Contexts::sharedInstance();
        systems.Add(std::make_unique<Core::ApplicationStart::ApplicationStartSystems>(
            c.game, c.state, c.ui));
        systems.Initialize();
    }

    uitest::LogLines log;
    engine::Scene scene;
    ecs::Systems systems;
};

TEST_F(UiStartUp, WithoutARootTheLineIsWrittenOnceAndNothingElse) {
    Start();
    // A pass after Initialize, to show that the message is not repeated.
    systems.Execute();
    // An assertion that stops the test, since lines[0] is read next.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].message,
              "<color=#FFFFFF><color=#D00000>UiRootSchema not found on scene</color></color>");
    EXPECT_EQ(log.lines[0].type, engine::LogType::Log);
    EXPECT_FALSE(Contexts::sharedInstance().ui.hasUIRootSchema());
}

TEST_F(UiStartUp, AnEmptyScreenSlotIsNamedAndTheOthersAreStillLinked) {
    engine::SceneObject& ui = scene.CreateObject("UI");
    ui.AddBehaviour<engine::RectTransform>();
    auto& root = ui.AddBehaviour<Core::UI::UIRootSchema>();
    engine::SceneObject& menu = scene.CreateObject("Menu", &ui.transform());
    menu.AddBehaviour<engine::RectTransform>();
    auto& screen = menu.AddBehaviour<UI::UIMainMenuScreen>();
    // The empty slot comes first, so the screen is linked only if the loop goes on past it.
    root.uiScreens = {nullptr, &screen};
    Start();
    EXPECT_TRUE(log.Has("UIRootSchema on \"UI\": uiScreens entry 0 is empty; it is skipped",
                        engine::LogType::Error));
    EXPECT_NE(screen.UIEntity(), nullptr);
    EXPECT_FALSE(menu.activeSelf());
}

}  // namespace
