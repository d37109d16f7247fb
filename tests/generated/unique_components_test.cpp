/*
 * Checks components that at most one entity of a context may carry, reached through the context
 * instead of an entity. Setting such a component creates its entity, and removing it or clearing
 * the flag destroys that entity with everything on it. Set refuses a second call, whereas Replace
 * creates the entity or overwrites the value. With no carrier the getters return null.
 */
#include <gtest/gtest.h>

#include "ecs/exception.h"
#include "generated/contexts.h"

namespace {

class UniqueComponents : public ::testing::Test {
protected:
    Contexts contexts;
    // Only the pointers are stored and compared; nothing is called on them.
    Core::Advertisement::IAdvertisementService* firstService =
        reinterpret_cast<Core::Advertisement::IAdvertisementService*>(0x100);
    Core::Advertisement::IAdvertisementService* secondService =
        reinterpret_cast<Core::Advertisement::IAdvertisementService*>(0x200);
};

TEST_F(UniqueComponents, FlagEntityIsNullBeforeTheFlagIsSet) {
    EXPECT_EQ(contexts.state.appStateEntity(), nullptr);
    EXPECT_FALSE(contexts.state.isStaticAppState());
}

// The second call finds the flag set and must leave the existing entity alone, so the count stays
// at 1.
TEST_F(UniqueComponents, SettingTheFlagCreatesOneEntity) {
    contexts.game.isStaticCurrentGame(true);
    contexts.game.isStaticCurrentGame(true);
    EXPECT_EQ(contexts.game.count(), 1);
    GameEntity* current = contexts.game.currentGameEntity();
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(current->isStaticCurrentGame());
}

// The entity also carries another flag and a money value, which do not keep it alive: clearing the
// unique flag takes the whole entity, not just the one component.
TEST_F(UniqueComponents, ClearingTheFlagDestroysTheWholeEntity) {
    contexts.game.isStaticCurrentGame(true);
    GameEntity* current = contexts.game.currentGameEntity();
    current->isGameStarted(true);
    current->AddPlayerMoney(3);
    contexts.game.isStaticCurrentGame(false);
    EXPECT_EQ(contexts.game.count(), 0);
    // Read through the old pointer, so the object must still exist after the entity has been
    // destroyed; only its enabled state has changed.
    EXPECT_FALSE(current->isEnabled());
    EXPECT_EQ(contexts.game.currentGameEntity(), nullptr);
}

TEST_F(UniqueComponents, SetCreatesAndReturnsTheEntity) {
    AdvertisementEntity* entity = contexts.advertisement.SetService(firstService);
    EXPECT_EQ(contexts.advertisement.serviceEntity(), entity);
    ASSERT_TRUE(contexts.advertisement.hasService());
    EXPECT_EQ(contexts.advertisement.service()->value, firstService);
}

// Set is for the first time only. The second call throws before it changes anything: there is
// still one entity, and it holds the first service.
TEST_F(UniqueComponents, SettingTwiceFailsWithMessageAndHint) {
    AdvertisementEntity* entity = contexts.advertisement.SetService(firstService);
    try {
        contexts.advertisement.SetService(secondService);
        // Reached only if nothing was thrown; FAIL records the failure and leaves the test.
        FAIL() << "the second Set did not throw";
    } catch (const ecs::Exception& e) {
        EXPECT_EQ(e.message(),
                  "Could not set Service!\nAdvertisement already has an entity with "
                  "Core.Advertisement.ServiceComponent!");
        EXPECT_EQ(e.hint(),
                  "You should check if the context already has a serviceEntity before setting it "
                  "or use context.ReplaceService().");
    }
    EXPECT_EQ(contexts.advertisement.count(), 1);
    EXPECT_EQ(entity->service()->value, firstService);
}

// The same pointer is set twice, so it is the existing entity that counts and not a differing
// value. The hint's accessor name lowers just the first letter: UIRootSchema gives
// uIRootSchemaEntity.
TEST_F(UniqueComponents, UiRootSchemaSetTwiceNamesItsRecord) {
    auto* schema = reinterpret_cast<Core::UI::UIRootSchema*>(0x300);
    contexts.ui.SetUIRootSchema(schema);
    try {
        contexts.ui.SetUIRootSchema(schema);
        FAIL() << "the second Set did not throw";
    } catch (const ecs::Exception& e) {
        EXPECT_EQ(e.message(),
                  "Could not set UIRootSchema!\nUi already has an entity with "
                  "Core.UI.UIRootSchemaComponent!");
        EXPECT_EQ(e.hint(),
                  "You should check if the context already has a uIRootSchemaEntity before "
                  "setting it or use context.ReplaceUIRootSchema().");
    }
}

// The first Replace finds no entity and creates one; the second writes into the same one, so the
// count stays at 1.
TEST_F(UniqueComponents, ReplaceTwiceLeavesOneEntityWithTheLastValue) {
    contexts.advertisement.ReplaceService(firstService);
    contexts.advertisement.ReplaceService(secondService);
    EXPECT_EQ(contexts.advertisement.count(), 1);
    EXPECT_EQ(contexts.advertisement.service()->value, secondService);
}

TEST_F(UniqueComponents, UiRootSchemaReplacedTwiceLeavesOneEntity) {
    auto* first = reinterpret_cast<Core::UI::UIRootSchema*>(0x300);
    auto* second = reinterpret_cast<Core::UI::UIRootSchema*>(0x400);
    contexts.ui.ReplaceUIRootSchema(first);
    contexts.ui.ReplaceUIRootSchema(second);
    EXPECT_EQ(contexts.ui.count(), 1);
    EXPECT_EQ(contexts.ui.uIRootSchema()->value, second);
}

TEST_F(UniqueComponents, RemoveDestroysTheCarryingEntity) {
    AdvertisementEntity* entity = contexts.advertisement.SetService(firstService);
    // A second component on the same entity, to show that Remove destroys the entity even when it
    // carries more than the service.
    entity->isBannerAd(true);
    contexts.advertisement.RemoveService();
    EXPECT_EQ(contexts.advertisement.count(), 0);
    EXPECT_FALSE(contexts.advertisement.hasService());
    EXPECT_EQ(contexts.advertisement.service(), nullptr);
}

// Unlike a second Set, a Remove with nothing to remove is no error, so callers need not check
// first.
TEST_F(UniqueComponents, RemoveWithoutAnEntityDoesNothing) {
    contexts.advertisement.RemoveService();
    EXPECT_EQ(contexts.advertisement.count(), 0);
}

}  // namespace
