#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/contexts.h"

namespace {

struct LookupCase {
    const char* context;
    int total;
    const std::vector<std::string>* names;
    const std::vector<ecs::ComponentType>* types;
    const char* first;
    const char* last;
};

const LookupCase kLookups[] = {
    {"Advertisement", AdvertisementComponentsLookup::TotalComponents,
     &AdvertisementComponentsLookup::componentNames, &AdvertisementComponentsLookup::componentTypes,
     "AdvertisementServiceInitializedListener", "ShowAdvertisement"},
    {"Analytic", AnalyticComponentsLookup::TotalComponents,
     &AnalyticComponentsLookup::componentNames, &AnalyticComponentsLookup::componentTypes,
     "ApplicationFocusEvent", "BeaconServiceInitializedListener"},
    {"Audio", AudioComponentsLookup::TotalComponents, &AudioComponentsLookup::componentNames,
     &AudioComponentsLookup::componentTypes, "AmbientChannel", "Volume"},
    {"Game", GameComponentsLookup::TotalComponents, &GameComponentsLookup::componentNames,
     &GameComponentsLookup::componentTypes, "AdsActiveStateListener", "TargetSet"},
    {"Input", InputComponentsLookup::TotalComponents, &InputComponentsLookup::componentNames,
     &InputComponentsLookup::componentTypes, "ButtonCompleteGame", "TouchSwipeDirectionListener"},
    {"Level", LevelComponentsLookup::TotalComponents, &LevelComponentsLookup::componentNames,
     &LevelComponentsLookup::componentTypes, "CleanUpGameLevelCompleted", "LoadNextGameLevel"},
    {"State", StateComponentsLookup::TotalComponents, &StateComponentsLookup::componentNames,
     &StateComponentsLookup::componentTypes, "AnyCompleteLevelListener", "Victory"},
    {"Ui", UiComponentsLookup::TotalComponents, &UiComponentsLookup::componentNames,
     &UiComponentsLookup::componentTypes, "SceneObjectEnabled", "UiSceneObjectEnabledListener"},
};

TEST(ComponentsLookup, EachContextHasItsKindsInIndexOrder) {
    const int expectedTotals[] = {14, 26, 23, 123, 18, 2, 15, 7};
    int i = 0;
    for (const auto& c : kLookups) {
        SCOPED_TRACE(c.context);
        EXPECT_EQ(c.total, expectedTotals[i++]);
        ASSERT_EQ(static_cast<int>(c.names->size()), c.total);
        ASSERT_EQ(static_cast<int>(c.types->size()), c.total);
        EXPECT_EQ(c.names->front(), c.first);
        EXPECT_EQ(c.names->back(), c.last);
    }
}

TEST(ComponentsLookup, IndexConstantsNameTheirPosition) {
    EXPECT_EQ(GameComponentsLookup::Taken, 120);
    EXPECT_EQ(GameComponentsLookup::componentNames[GameComponentsLookup::Taken], "Taken");
    EXPECT_EQ(StateComponentsLookup::Game, 10);
    EXPECT_EQ(AdvertisementComponentsLookup::Service, 12);
    EXPECT_EQ(GameComponentsLookup::PlayerMoney, 67);
}

TEST(ComponentsLookup, SharedKindHasAnIndexPerContextAndOneRecord) {
    EXPECT_EQ(GameComponentsLookup::SceneObjectEnabled, 17);
    EXPECT_EQ(UiComponentsLookup::SceneObjectEnabled, 0);
    EXPECT_STREQ(GameComponentsLookup::componentTypes[17].fullName,
                 UiComponentsLookup::componentTypes[0].fullName);
    EXPECT_STREQ(UiComponentsLookup::componentTypes[0].fullName,
                 "Core.Common.SceneObjectEnabledComponent");
}

TEST(ComponentsLookup, InputNamesAreTheButtonRequestsAndTouchData) {
    const std::vector<std::string> expected = {"ButtonCompleteGame",
                                               "ButtonGetMoneyRewardAtStore",
                                               "ButtonGetPremiumStoreRandomItemByAds",
                                               "ButtonGetRevivalLevelReward",
                                               "ButtonGetSimpleStoreRandomItemByMoney",
                                               "ButtonGetXRewardCompleteLevel",
                                               "ButtonOpenMainMenu",
                                               "ButtonOpenStore",
                                               "ButtonRestartGame",
                                               "ButtonStartGame",
                                               "TouchData",
                                               "TouchDownPosition",
                                               "TouchJoystickDirection",
                                               "TouchMovePosition",
                                               "TouchPhase",
                                               "TouchSwipeDirection",
                                               "TouchUpPosition",
                                               "TouchSwipeDirectionListener"};
    EXPECT_EQ(InputComponentsLookup::componentNames, expected);
}

struct TypeCase {
    const std::vector<ecs::ComponentType>* types;
    int index;
    const char* fullName;
};

TEST(ComponentsLookup, RecordTypesCarryTheirFullDottedNames) {
    const TypeCase cases[] = {
        {&GameComponentsLookup::componentTypes, GameComponentsLookup::PlayerMoney,
         "Core.PlayerData.PlayerMoneyComponent"},
        {&GameComponentsLookup::componentTypes, GameComponentsLookup::Taken, "TakenComponent"},
        {&GameComponentsLookup::componentTypes, GameComponentsLookup::LoadData,
         "Core.DataStorage.LoadData"},
        {&GameComponentsLookup::componentTypes, GameComponentsLookup::ShapeReference,
         "ShapeReference"},
        {&GameComponentsLookup::componentTypes, GameComponentsLookup::ShapeSpriteSet,
         "ShapeSpriteSet"},
        {&GameComponentsLookup::componentTypes, GameComponentsLookup::CompletedListener,
         "CompletedListenerComponent"},
        {&StateComponentsLookup::componentTypes, StateComponentsLookup::Game,
         "Core.ApplicationStates.GameComponent"},
        {&AdvertisementComponentsLookup::componentTypes, AdvertisementComponentsLookup::Service,
         "Core.Advertisement.ServiceComponent"},
        {&UiComponentsLookup::componentTypes, UiComponentsLookup::UIRootSchema,
         "Core.UI.UIRootSchemaComponent"},
        {&InputComponentsLookup::componentTypes, InputComponentsLookup::ButtonStartGame,
         "Core.Input.ButtonStartGameComponent"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ((*c.types)[c.index].fullName, c.fullName);
    }
}

TEST(ComponentsLookup, CreateMakesAFreshRecordOfTheIndex) {
    auto money = GameComponentsLookup::componentTypes[GameComponentsLookup::PlayerMoney].create();
    auto* record = dynamic_cast<Core::PlayerData::PlayerMoneyComponent*>(money.get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->value, 0);
    auto button =
        InputComponentsLookup::componentTypes[InputComponentsLookup::ButtonStartGame].create();
    EXPECT_NE(dynamic_cast<Core::Input::ButtonStartGameComponent*>(button.get()), nullptr);
}

TEST(ComponentsLookup, EnumsHaveTheirNumbering) {
    EXPECT_EQ(static_cast<int>(Core::Input::SwipeDirection::Right), 3);
    EXPECT_EQ(static_cast<int>(Core::Input::AxisOptions::Vertical), 2);
    EXPECT_EQ(static_cast<int>(Core::Advertisement::AdvertisementState::Disabled), 3);
    static_assert(sizeof(Core::Advertisement::AdvertisementState) == 1);
    static_assert(sizeof(Core::Input::SwipeDirection) == 4);
}

}  // namespace
