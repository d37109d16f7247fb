/*
 * Runs the generated cleanup systems, alone and as per-context groups, and checks what one Cleanup
 * call leaves behind. A cleanup either strips a one-frame component and keeps its entity, or
 * destroys the entity that carries it. The tests build a system on a fresh Contexts, mark some
 * entities, call Cleanup and then read flags, component counts and entity counts. Two destroy
 * listeners look inside the call: one records the order in which entities go, the other changes
 * the context while the cleanup is still running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ecs/entity.h"
#include "generated/cleanup_systems.h"
#include "generated/contexts.h"

namespace {

// Notes the name given to each entity it watches, in the order they are destroyed.
struct DestroyOrder : ecs::IEntityDestroyListener {
    std::vector<std::string> names;
    std::vector<std::pair<ecs::Entity*, std::string>> watched;
    void Watch(ecs::Entity* e, std::string name) {
        watched.emplace_back(e, std::move(name));
        e->AddDestroyListener(this);
    }
    // Unregisters while the entity is still notifying its listeners, so that notification has to
    // tolerate removal. The search compares addresses and doesn't stop at a match: an entity
    // watched under two names adds both.
    void OnEntityDestroyed(ecs::Entity& e) override {
        e.RemoveDestroyListener(this);
        for (const auto& [entity, name] : watched) {
            if (entity == &e) {
                names.push_back(name);
            }
        }
    }
};

TEST(CleanupSystems, RemoveFlagKeepsTheEntity) {
    Contexts contexts;
    // Built before the entity exists, so Cleanup has to find entities that were marked after its
    // construction.
    RemoveGameStateSystem system(contexts);
    StateEntity* appState = contexts.state.CreateEntity();
    appState->isStaticAppState(true);
    appState->transitionGame(true);
    system.Cleanup();
    EXPECT_FALSE(appState->transitionGame());
    EXPECT_TRUE(appState->isEnabled());
    EXPECT_TRUE(appState->isStaticAppState());
}

TEST(CleanupSystems, RemoveValueComponentKeepsTheEntity) {
    Contexts contexts;
    RemoveAdsRewardResultGameSystem system(contexts);
    GameEntity* first = contexts.game.CreateEntity();
    GameEntity* second = contexts.game.CreateEntity();
    // The two entities carry opposite values to show that the cleanup goes by the component's
    // presence and not by what it holds.
    first->AddAdsRewardResult(true);
    second->AddAdsRewardResult(false);
    system.Cleanup();
    EXPECT_FALSE(first->hasAdsRewardResult());
    EXPECT_FALSE(second->hasAdsRewardResult());
    EXPECT_EQ(contexts.game.count(), 2);
}

TEST(CleanupSystems, DestroyTakesTheWholeEntity) {
    Contexts contexts;
    DestroyButtonStartGameInputSystem system(contexts);
    InputEntity* press = contexts.input.CreateEntity();
    press->isButtonStartGame(true);
    InputEntity* touch = contexts.input.CreateEntity();
    touch->isTouchData(true);
    system.Cleanup();
    // Reading press after its destruction relies on the context keeping the object for reuse
    // instead of freeing it.
    EXPECT_FALSE(press->isEnabled());
    EXPECT_TRUE(touch->isEnabled());
    EXPECT_EQ(contexts.input.count(), 1);
}

TEST(CleanupSystems, TwoPressesInOneFrameAreBothDestroyed) {
    Contexts contexts;
    DestroyButtonStartGameInputSystem system(contexts);
    contexts.input.CreateEntity()->isButtonStartGame(true);
    contexts.input.CreateEntity()->isButtonStartGame(true);
    // Two entities match at once, so destroying the first must not cut short the walk over the
    // rest: the count goes from 2 to 0.
    system.Cleanup();
    EXPECT_EQ(contexts.input.count(), 0);
}

// Whichever of two presses is destroyed first destroys the other and then creates an entity,
// which takes over the object of the one just destroyed.
struct TakesTheOtherPressAlong : ecs::IEntityDestroyListener {
    Contexts* contexts = nullptr;
    InputEntity* presses[2] = {nullptr, nullptr};
    // Doubles as the guard against re-entry: it is null until the first press goes, and non-null
    // in the nested call.
    InputEntity* other = nullptr;
    InputEntity* created = nullptr;
    void OnEntityDestroyed(ecs::Entity& e) override {
        if (other != nullptr) {
            return;  // the other press, destroyed by this listener
        }
        // Has to be set before Destroy, which calls this listener again. If presses[0] goes first,
        // other becomes presses[1], and the nested call for presses[1] returns at once.
        other = &e == presses[0] ? presses[1] : presses[0];
        other->Destroy();
        created = contexts->input.CreateEntity();
        created->isTouchData(true);
    }
};

// When the cleanup reaches the second press, the object at that address is already a new entity
// with touch data. It must be left alone; destroying it by its old address would bring the count
// to 0 instead of 1.
TEST(CleanupSystems, EntityMadeDuringTheCleanupOnAnOldObjectIsKept) {
    Contexts contexts;
    DestroyButtonStartGameInputSystem system(contexts);
    TakesTheOtherPressAlong listener;
    listener.contexts = &contexts;
    // The loop variable is a reference to the pointer because the loop fills the listener's array;
    // with a copy both slots would stay null.
    for (InputEntity*& press : listener.presses) {
        press = contexts.input.CreateEntity();
        press->isButtonStartGame(true);
        press->AddDestroyListener(&listener);
    }
    system.Cleanup();
    // The checks after these two mean something only if the listener ran and the new entity really
    // took over the old object, hence ASSERT.
    ASSERT_NE(listener.created, nullptr);
    ASSERT_EQ(static_cast<ecs::Entity*>(listener.created), listener.other);
    EXPECT_TRUE(listener.created->isEnabled());
    EXPECT_TRUE(listener.created->isTouchData());
    EXPECT_EQ(contexts.input.count(), 1);
}

TEST(CleanupGroups, InputRequestsAreDestroyedInGroupOrder) {
    Contexts contexts;
    InputCleanupSystems cleanup(contexts);
    DestroyOrder order;
    // Listed alphabetically, which differs from the expected order, so creation order can't pass
    // for group order: ButtonCompleteGame is created first but destroyed fifth.
    const std::vector<std::pair<int, std::string>> requests = {
        {InputComponentsLookup::ButtonCompleteGame, "ButtonCompleteGame"},
        {InputComponentsLookup::ButtonGetMoneyRewardAtStore, "ButtonGetMoneyRewardAtStore"},
        {InputComponentsLookup::ButtonGetPremiumStoreRandomItemByAds,
         "ButtonGetPremiumStoreRandomItemByAds"},
        {InputComponentsLookup::ButtonGetRevivalLevelReward, "ButtonGetRevivalLevelReward"},
        {InputComponentsLookup::ButtonGetSimpleStoreRandomItemByMoney,
         "ButtonGetSimpleStoreRandomItemByMoney"},
        {InputComponentsLookup::ButtonGetXRewardCompleteLevel, "ButtonGetXRewardCompleteLevel"},
        {InputComponentsLookup::ButtonOpenMainMenu, "ButtonOpenMainMenu"},
        {InputComponentsLookup::ButtonOpenStore, "ButtonOpenStore"},
        {InputComponentsLookup::ButtonRestartGame, "ButtonRestartGame"},
        {InputComponentsLookup::ButtonStartGame, "ButtonStartGame"},
    };
    for (const auto& [index, name] : requests) {
        InputEntity* e = contexts.input.CreateEntity();
        // Going by index lets one loop serve the whole table. The record must be created with the
        // same index it is added under.
        e->AddComponent(index, e->CreateComponent(index));
        order.Watch(e, name);
    }
    cleanup.Cleanup();
    EXPECT_EQ(order.names,
              (std::vector<std::string>{
                  "ButtonOpenStore", "ButtonOpenMainMenu", "ButtonStartGame", "ButtonRestartGame",
                  "ButtonCompleteGame", "ButtonGetSimpleStoreRandomItemByMoney",
                  "ButtonGetMoneyRewardAtStore", "ButtonGetPremiumStoreRandomItemByAds",
                  "ButtonGetXRewardCompleteLevel", "ButtonGetRevivalLevelReward"}));
}

TEST(CleanupGroups, AudioRequestsAreDestroyedInGroupOrder) {
    Contexts contexts;
    AudioCleanupSystems cleanup(contexts);
    DestroyOrder order;
    // The address belongs to no clip object, so nothing on this path may dereference it.
    auto* clip = reinterpret_cast<engine::AudioClip*>(0x10);
    AudioEntity* e = contexts.audio.CreateEntity();
    e->AddRequestPlayAmbient(clip);
    order.Watch(e, "RequestPlayAmbient");
    e = contexts.audio.CreateEntity();
    e->AddRequestStopPlaySound(clip);
    order.Watch(e, "RequestStopPlaySound");
    e = contexts.audio.CreateEntity();
    e->AddRequestPlaySideTrackMusic(clip);
    order.Watch(e, "RequestPlaySideTrackMusic");
    AudioEntity* sound = contexts.audio.CreateEntity();
    sound->AddRequestPlaySound(clip);  // no cleanup mark: the sound player disposes of it
    cleanup.Cleanup();
    EXPECT_EQ(order.names,
              (std::vector<std::string>{"RequestStopPlaySound", "RequestPlaySideTrackMusic",
                                        "RequestPlayAmbient"}));
    EXPECT_TRUE(sound->isEnabled());
}

TEST(CleanupGroups, GameOneFrameFlagsAreRemoved) {
    Contexts contexts;
    GameCleanupSystems cleanup(contexts);
    GameEntity* record = contexts.game.CreateEntity();
    record->AddDataKey("playerData");
    record->systemTriggerLoadData(true);
    record->systemTriggerSaveData(true);
    record->systemTriggerLoadingDataFailed(true);
    record->systemTriggerLoadingDatasuccessful(true);
    record->isPlayerMoneyRewardRequest(true);
    record->AddAdsRewardResult(true);
    cleanup.Cleanup();
    // Seven components were added; the six one-frame ones go and the data key stays.
    EXPECT_EQ(record->componentCount(), 1);
    EXPECT_TRUE(record->hasDataKey());
}

TEST(CleanupGroups, AnalyticAndAdvertisementOneFrameComponentsGo) {
    Contexts contexts;
    AnalyticCleanupSystems analytic(contexts);
    AdvertisementCleanupSystems advertisement(contexts);
    contexts.analytic.CreateEntity()->isGameLevelStart(true);
    contexts.analytic.CreateEntity()->AddApplicationPauseEvent(true);
    AdvertisementEntity* banner = contexts.advertisement.CreateEntity();
    banner->isBannerAd(true);
    banner->requestBannerPositionOnTop(true);
    banner->requestDisableAdvertisement(true);
    analytic.Cleanup();
    advertisement.Cleanup();
    // The analytic entities are destroyed along with their events, whereas the banner just loses
    // its two requests, going from three components to one.
    EXPECT_EQ(contexts.analytic.count(), 0);
    EXPECT_EQ(banner->componentCount(), 1);
    EXPECT_TRUE(banner->isBannerAd());
}

}  // namespace
