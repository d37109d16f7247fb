/*
 * Pins the generated component tables of the eight contexts: the number of kinds, their names,
 * their record types and the index that ties these together. One table here gives the bounds of a
 * context's own kinds, a second lists the kinds appended after them, and a third spells out the
 * own names in index order. AddedCount links them, so that a total is always own plus added. The
 * tests compare the generated vectors with these tables, which means that adding, renaming or
 * moving a kind has to be matched here. Further tests sample full type names, create records
 * through the type table and check enum values and sizes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "generated/contexts.h"

namespace {

// Pairs a context's generated tables with the names expected at index 0 and at the last own index.
// Where kinds have been added, last is not the end of the vector: for Game it is TargetSet at
// index 122, with six more behind it.
struct LookupCase {
    const char* context;
    // Includes the added kinds, so it is 129 for Game and not 123.
    int total;
    // Held by pointer so that filling kLookups just takes addresses. The table then doesn't depend
    // on whether the vectors, which are defined elsewhere, have been constructed yet during static
    // initialization.
    const std::vector<std::string>* names;
    const std::vector<ecs::ComponentType>* types;
    const char* first;
    const char* last;
};

// The first test matches these rows with its list of totals by position, so a row can't be moved
// or inserted here without the same change there.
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

// The kinds the game adds for what the player has around the puzzle (the move count, undo,
// hints, the guide, the level select and the settings), after a context's own kinds: they take the indices after the last own one,
// so no own kind's index moves and stored records and button names keep their meaning.
struct AddedCase {
    const char* context;
    const std::vector<std::string>* names;
    // Count of the own kinds, and therefore the index of the first added one. In Input, 18 puts
    // ButtonUndoMove at index 18 and ButtonSwitchMusic, the seventh added, at 24.
    int own;
    std::vector<std::string> added;
};
// A context without added kinds needs no row, since AddedCount reads a missing one as zero.
// Appending a kind lengthens the added list and leaves own unchanged.
const AddedCase kAdded[] = {
    {"Game",
     &GameComponentsLookup::componentNames,
     123,
     {"LevelPlay", "LevelPlayListener", "HintTarget", "PlayGuide", "PlayGuideListener",
      "GameLevelReplay"}},
    {"Input",
     &InputComponentsLookup::componentNames,
     18,
     {"ButtonUndoMove", "ButtonShowHint", "ButtonOpenLevelSelect", "ButtonPlayLevel",
      "ButtonOpenSettings", "ButtonSwitchSound", "ButtonSwitchMusic"}},
};

// Finds the context by name and returns the length of its added list: 6 for Game, 7 for Input, and
// 0 for a name without a row, such as Audio.
int AddedCount(const char* context) {
    for (const auto& c : kAdded) {
        // Wrapping one side in std::string makes this compare text; == on two char pointers would
        // compare addresses.
        if (std::string(c.context) == context) {
            return static_cast<int>(c.added.size());
        }
    }
    return 0;
}

TEST(ComponentsLookup, EachContextHasItsKindsInIndexOrder) {
    // Own totals in the row order of kLookups, from Advertisement with 14 to Ui with 7. The list
    // needs an entry for each row, because i is not checked against its length.
    const int ownTotals[] = {14, 26, 23, 123, 18, 2, 15, 7};
    int i = 0;
    for (const auto& c : kLookups) {
        SCOPED_TRACE(c.context);
        const int own = ownTotals[i++];
        // For Input this is 18 + 7 = 25, for Audio 23 + 0 = 23.
        EXPECT_EQ(c.total, own + AddedCount(c.context));
        // The size checks are assertions because front() and the index below would read out of
        // bounds in a vector that is too short. A failure ends the test, so the contexts after it
        // are not looked at.
        ASSERT_EQ(static_cast<int>(c.names->size()), c.total);
        ASSERT_EQ(static_cast<int>(c.types->size()), c.total);
        EXPECT_EQ(c.names->front(), c.first);
        // Uses own - 1 and not back(), as added kinds may follow the last own one.
        EXPECT_EQ((*c.names)[static_cast<std::size_t>(own - 1)], c.last);
    }
}

TEST(ComponentsLookup, AddedKindsFollowTheOwnOnesInIndexOrder) {
    for (const auto& c : kAdded) {
        SCOPED_TRACE(c.context);
        // Guards the iterator arithmetic below: begin() + own is valid only if the vector holds at
        // least own elements.
        ASSERT_EQ(c.names->size(), static_cast<std::size_t>(c.own) + c.added.size());
        // Copies the tail from index own to the end and compares it whole, so a missing, surplus
        // or swapped added kind fails.
        EXPECT_EQ(std::vector<std::string>(c.names->begin() + c.own, c.names->end()), c.added);
    }
}

// Fixes some constants by number. Taken is checked in both directions: the constant is 120, and
// the name stored at 120 is Taken. StateComponentsLookup::Game is a kind inside the State table
// and has nothing to do with the Game context's own table.
TEST(ComponentsLookup, IndexConstantsNameTheirPosition) {
    EXPECT_EQ(GameComponentsLookup::Taken, 120);
    EXPECT_EQ(GameComponentsLookup::componentNames[GameComponentsLookup::Taken], "Taken");
    EXPECT_EQ(StateComponentsLookup::Game, 10);
    EXPECT_EQ(AdvertisementComponentsLookup::Service, 12);
    EXPECT_EQ(GameComponentsLookup::PlayerMoney, 67);
}

TEST(ComponentsLookup, SharedKindHasAnIndexPerContextAndOneRecord) {
    // The same kind sits at 17 in Game and at 0 in Ui, so an index has a meaning only together
    // with its context's tables.
    EXPECT_EQ(GameComponentsLookup::SceneObjectEnabled, 17);
    EXPECT_EQ(UiComponentsLookup::SceneObjectEnabled, 0);
    // Compares the text of the names, as the two tables may hold different pointers to equal
    // strings.
    EXPECT_STREQ(GameComponentsLookup::componentTypes[17].fullName,
                 UiComponentsLookup::componentTypes[0].fullName);
    EXPECT_STREQ(UiComponentsLookup::componentTypes[0].fullName,
                 "Core.Common.SceneObjectEnabledComponent");
}

struct NamesCase {
    const char* context;
    const std::vector<std::string>* names;
    // Holds the own kinds alone; the added ones are listed in kAdded and enter the size check
    // through AddedCount.
    std::vector<std::string> expected;
};

// Every context's kinds in index order. The order is part of the program's outside contract: the
// stored player record writes its members in Game index order, and buttons name their request
// by an Input name.
const NamesCase kNames[] = {
    {"Advertisement",
     &AdvertisementComponentsLookup::componentNames,
     {"AdvertisementServiceInitializedListener", "AdvertisementStateListener",
      "AdvertisementServiceInitialized", "AdvertisementState", "BannerAd", "BannerPositionOnBottom",
      "BannerPositionOnTop", "DeactivatingAd", "DisableAdvertisement", "InterstitialAd",
      "LoadAdvertisement", "RewardedAd", "Service", "ShowAdvertisement"}},
    {"Analytic",
     &AnalyticComponentsLookup::componentNames,
     {"ApplicationFocusEvent",
      "ApplicationPauseEvent",
      "TallyGameLevelFinishEvent",
      "TallyGameLevelStartEvent",
      "TallyService",
      "CircleService",
      "BeaconService",
      "BeaconServiceInitialized",
      "GameLevelContinueForAd",
      "GameLevelCount",
      "GameLevelDiff",
      "GameLevelFinish",
      "GameLevelLoop",
      "GameLevelMode",
      "GameLevelName",
      "GameLevelNumber",
      "GameLevelProgress",
      "GameLevelRandom",
      "GameLevelResult",
      "GameLevelStart",
      "GameLevelTime",
      "GameLevelType",
      "PallixGameLevelFinishEvent",
      "PallixGameLevelStartEvent",
      "PallixService",
      "BeaconServiceInitializedListener"}},
    {"Audio",
     &AudioComponentsLookup::componentNames,
     {"AmbientChannel",
      "AudioListener",
      "ClipLength",
      "DelayPlay",
      "FadeVolume",
      "Loop",
      "MainTrackMusic",
      "MusicChannel",
      "Pitch",
      "RequestFadeVolume",
      "RequestPlayAmbient",
      "RequestPlayMainTrackMusic",
      "RequestPlaySideTrackMusic",
      "RequestPlaySound",
      "RequestStopPlayAmbient",
      "RequestStopPlayMainTrackMusic",
      "RequestStopPlaySideTrackMusic",
      "RequestStopPlaySound",
      "SideMusicChannelIndex",
      "SideTrackMusic",
      "SoundChannel",
      "SoundChannelIndex",
      "Volume"}},
    {"Game",
     &GameComponentsLookup::componentNames,
     {"AdsActiveStateListener",
      "AdsRewardResultListener",
      "ColliderListener",
      "ColoredSprite",
      "Completed",
      "CompletedListener",
      "ConnectedJoints",
      "AdsActiveState",
      "AdsCompleteLevelReward",
      "AdsGameShowRequest",
      "AdsPartStoreItemReward",
      "AdsRevivalReward",
      "AdsRewardResult",
      "AdsShowCounter",
      "AdsStoreReward",
      "Collider",
      "CurrentGame",
      "SceneObjectEnabled",
      "GameStarted",
      "HashCode",
      "Pool",
      "PoolObject",
      "Position",
      "Rect",
      "Rigidbody",
      "Rotation",
      "Scale",
      "Transform",
      "DataKey",
      "LoadData",
      "LoadingDataFailed",
      "LoadingDatasuccessful",
      "SaveData",
      "CurrentGameLevel",
      "GameLevelCleanup",
      "GameLevelsLoadRule",
      "JoystickActive",
      "JoystickAxisOptions",
      "JoystickBackgroundAnchoredPosition",
      "JoystickBackground",
      "JoystickBackgroundSetActive",
      "JoystickBaseRect",
      "JoystickCamera",
      "JoystickCanvas",
      "Joystick",
      "JoystickDeadZone",
      "JoystickDirection",
      "JoystickDynamicType",
      "JoystickFloatingType",
      "JoystickHandleAnchoredPosition",
      "JoystickHandle",
      "JoystickHandleRange",
      "JoystickHandleSetActive",
      "JoystickHorizontalAxis",
      "JoystickInput",
      "JoystickMoveThreshold",
      "JoystickSnapX",
      "JoystickSnapY",
      "JoystickVerticalAxis",
      "CurrentPlayerData",
      "PlayerCurrentGameLevel",
      "PlayerCurrentScore",
      "PlayerGameLevelCount",
      "PlayerGameLevelLoop",
      "PlayerGameLevelPlayTime",
      "PlayerGameLevelProgress",
      "PlayerGameLevelRandom",
      "PlayerMoney",
      "PlayerMoneyReward",
      "PlayerMoneyRewardRequest",
      "PlayerRewardMultiply",
      "PlayerTotalScore",
      "CurrentRailJoint",
      "Finish",
      "FinishReference",
      "GameSceneObjectEnabledListener",
      "GoToVictoryTime",
      "JoystickAxisOptionsListener",
      "JoystickBackgroundAnchoredPositionListener",
      "JoystickBackgroundSetActiveListener",
      "JoystickDeadZoneListener",
      "JoystickDirectionListener",
      "JoystickHandleAnchoredPositionListener",
      "JoystickHandleRangeListener",
      "JoystickHandleSetActiveListener",
      "JoystickHorizontalAxisListener",
      "JoystickInputListener",
      "JoystickMoveThresholdListener",
      "JoystickSnapXListener",
      "JoystickSnapYListener",
      "JoystickVerticalAxisListener",
      "Level",
      "PlayerCurrentGameLevelListener",
      "PlayerCurrentScoreListener",
      "PlayerGameLevelCountListener",
      "PlayerGameLevelLoopListener",
      "PlayerGameLevelPlayTimeListener",
      "PlayerGameLevelProgressListener",
      "PlayerMoneyListener",
      "PlayerMoneyRewardListener",
      "PlayerRewardMultiplyListener",
      "PlayerTotalScoreListener",
      "PositionListener",
      "PreviousRailJoint",
      "PuffGo",
      "RailJoint",
      "RailJointShapeReference",
      "RectListener",
      "RigidbodyListener",
      "RotationListener",
      "ScaleListener",
      "SelectedShape",
      "ShapeColor",
      "ShapeColorListener",
      "Shape",
      "ShapeReference",
      "ShapeSpeed",
      "ShapeSprite",
      "ShapeSpriteName",
      "ShapeSpriteSet",
      "Taken",
      "TargetLocation",
      "TargetSet"}},
    {"Input",
     &InputComponentsLookup::componentNames,
     {"ButtonCompleteGame", "ButtonGetMoneyRewardAtStore", "ButtonGetPremiumStoreRandomItemByAds",
      "ButtonGetRevivalLevelReward", "ButtonGetSimpleStoreRandomItemByMoney",
      "ButtonGetXRewardCompleteLevel", "ButtonOpenMainMenu", "ButtonOpenStore", "ButtonRestartGame",
      "ButtonStartGame", "TouchData", "TouchDownPosition", "TouchJoystickDirection",
      "TouchMovePosition", "TouchPhase", "TouchSwipeDirection", "TouchUpPosition",
      "TouchSwipeDirectionListener"}},
    {"Level",
     &LevelComponentsLookup::componentNames,
     {"CleanUpGameLevelCompleted", "LoadNextGameLevel"}},
    {"State",
     &StateComponentsLookup::componentNames,
     {"AnyCompleteLevelListener", "AnyDefeatListener", "AnyGameListener", "AnyLoadingListener",
      "AnyMainMenuListener", "AnyRestartListener", "AnyVictoryListener", "AppState",
      "CompleteLevel", "Defeat", "Game", "Loading", "MainMenu", "Restart", "Victory"}},
    {"Ui",
     &UiComponentsLookup::componentNames,
     {"SceneObjectEnabled", "HashCode", "RectTransform", "UIRootSchema", "ShapeSprite",
      "ShapeSpriteName", "UiSceneObjectEnabledListener"}},
};

TEST(ComponentsLookup, EveryContextNamesItsKindsInIndexOrder) {
    for (const auto& c : kNames) {
        SCOPED_TRACE(c.context);
        // Needed before the range below, which would run past the end of a vector shorter than the
        // expected list.
        ASSERT_GE(c.names->size(), c.expected.size());
        EXPECT_EQ(std::vector<std::string>(
                      c.names->begin(),
                      c.names->begin() + static_cast<std::ptrdiff_t>(c.expected.size())),
                  c.expected);
        // The prefix comparison alone would let an unlisted kind slip in at the end. This allows
        // exactly the added ones, 123 + 6 for Game.
        EXPECT_EQ(c.names->size(),
                  c.expected.size() + static_cast<std::size_t>(AddedCount(c.context)));
    }
}

// Records are named after their component plus "Component", except these seven.
const char* const kBareRecords[] = {"LoadData",      "LoadingDataFailed", "LoadingDatasuccessful",
                                    "SaveData",      "ShapeReference",    "FinishReference",
                                    "ShapeSpriteSet"};

TEST(ComponentsLookup, RecordTypesAreTheNamePlusComponentSaveTheSevenBareOnes) {
    // Counts the bare names met across the contexts. If a name in kBareRecords were in no table,
    // the sum would fall short of 7; if one were in two tables, it would exceed it.
    int bare = 0;
    for (const auto& c : kLookups) {
        for (std::size_t i = 0; i < c.names->size(); ++i) {
            const std::string& name = (*c.names)[i];
            std::string record = (*c.types)[i].fullName;
            // Keeps what follows the last dot, so "Core.PlayerData.PlayerMoneyComponent" becomes
            // "PlayerMoneyComponent". Without a dot rfind returns npos, and npos + 1 wraps to 0,
            // which leaves a name like "TakenComponent" whole.
            record = record.substr(record.rfind('.') + 1);
            // All 241 kinds go through the same assertion, so the context and kind are needed to
            // tell which one failed.
            SCOPED_TRACE(std::string(c.context) + " " + name);
            // The array holds C strings, but name is a std::string, so std::find compares text and
            // not pointers.
            const bool isBare = std::find(std::begin(kBareRecords), std::end(kBareRecords), name) !=
                                std::end(kBareRecords);
            bare += isBare ? 1 : 0;
            // LoadData is on the bare list and must stay "LoadData", while PlayerMoney must give
            // "PlayerMoneyComponent".
            EXPECT_EQ(record, isBare ? name : name + "Component");
        }
    }
    EXPECT_EQ(bare, 7);
}

struct TypeCase {
    const std::vector<ecs::ComponentType>* types;
    // Valid only for the vector in types; the same number means another kind in another context.
    int index;
    const char* fullName;
};

TEST(ComponentsLookup, RecordTypesCarryTheirFullDottedNames) {
    // The naming rule test cuts off everything before the last dot, so prefixes are checked here
    // on samples. They cover suffixed records with and without a prefix, and bare ones of both
    // sorts, such as "Core.DataStorage.LoadData" and "ShapeReference".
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
    // The table hands out records through a base type, so the cast is what proves that this index
    // creates the right one: a wrong type gives null. The raw pointer is borrowed from money and
    // is valid while money holds the record.
    auto* record = dynamic_cast<Core::PlayerData::PlayerMoneyComponent*>(money.get());
    // Has to stop the test on null, since the next line reads through the pointer.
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
    // Sizes are checked at compile time, so changing an enum's underlying type stops the build of
    // this test instead of failing a run.
    static_assert(sizeof(Core::Advertisement::AdvertisementState) == 1);
    static_assert(sizeof(Core::Input::SwipeDirection) == 4);
}

}  // namespace
