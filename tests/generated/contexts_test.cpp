/*
 * Exercises Contexts as a whole: the order of its contexts, reset, the shared instance and the
 * lookup by hash code. Tests that change entities build their own Contexts, so nothing carries
 * over between them. The hash code index follows the entities by itself: adding, replacing or
 * destroying is enough for GetEntityWithHashCode to give the new answer, and an unknown key gives
 * null.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ecs/exception.h"
#include "generated/contexts.h"

namespace {

TEST(Contexts, AllContextsAreInFieldOrder) {
    Contexts contexts;
    std::vector<std::string> names;
    for (ecs::Context* context : contexts.allContexts()) {
        names.push_back(context->name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Advertisement", "Analytic", "Audio", "Game",
                                               "Input", "Level", "State", "Ui"}));
    // Compares addresses, so the list has to point at the game member itself and not at a copy.
    EXPECT_EQ(contexts.allContexts()[3], &contexts.game);
}

TEST(Contexts, EachContextKnowsItsKinds) {
    Contexts contexts;
    EXPECT_EQ(contexts.game.totalComponents(), GameComponentsLookup::TotalComponents);
    EXPECT_EQ(contexts.ui.contextInfo().componentNames, UiComponentsLookup::componentNames);
    EXPECT_EQ(contexts.level.ToString(), "Level");
}

TEST(Contexts, SharedInstanceIsOneObject) {
    EXPECT_EQ(&Contexts::sharedInstance(), &Contexts::sharedInstance());
}

TEST(Contexts, ResetDestroysEverythingAndRestartsNumbering) {
    Contexts contexts;
    contexts.game.CreateEntity();
    contexts.game.CreateEntity();
    contexts.state.isStaticAppState(true);
    contexts.Reset();
    EXPECT_EQ(contexts.game.count(), 0);
    EXPECT_EQ(contexts.state.count(), 0);
    // Without the restart the third entity would get index 2, after 0 and 1.
    EXPECT_EQ(contexts.game.CreateEntity()->creationIndex(), 0);
}

TEST(Contexts, HashCodeIndexFindsGameAndUiEntities) {
    Contexts contexts;
    EXPECT_STREQ(Contexts::HashCode, "HashCode");
    GameEntity* shape = contexts.game.CreateEntity();
    shape->AddHashCode(42);
    UiEntity* screen = contexts.ui.CreateEntity();
    // The same key in two contexts is no clash, because a lookup covers one context.
    screen->AddHashCode(42);
    EXPECT_EQ(GetEntityWithHashCode(contexts.game, 42), shape);
    EXPECT_EQ(GetEntityWithHashCode(contexts.ui, 42), screen);
    EXPECT_EQ(GetEntityWithHashCode(contexts.game, 7), nullptr);
}

TEST(Contexts, HashCodeIndexFollowsReplaceAndDestroy) {
    Contexts contexts;
    GameEntity* shape = contexts.game.CreateEntity();
    shape->AddHashCode(1);
    shape->ReplaceHashCode(2);
    EXPECT_EQ(GetEntityWithHashCode(contexts.game, 1), nullptr);
    EXPECT_EQ(GetEntityWithHashCode(contexts.game, 2), shape);
    shape->Destroy();
    EXPECT_EQ(GetEntityWithHashCode(contexts.game, 2), nullptr);
}

TEST(Contexts, HashCodeIndexRejectsASecondEntityWithTheKey) {
    Contexts contexts;
    contexts.game.CreateEntity()->AddHashCode(5);
    // Uniqueness is enforced when the key is added, not when it is looked up, so the second
    // AddHashCode is what throws.
    EXPECT_THROW(contexts.game.CreateEntity()->AddHashCode(5), ecs::Exception);
}

TEST(Contexts, AttributesNameTheirContext) {
    EXPECT_EQ(GameAttribute().name, "Game");
    EXPECT_EQ(UiAttribute().name, "Ui");
    EXPECT_EQ(AdvertisementAttribute().name, "Advertisement");
}

TEST(Contexts, FeatureIsASystemGroup) {
    Feature named("Named");
    Feature unnamed;
    // Calling through the base shows that a Feature can stand wherever Systems is expected, even
    // with no systems in it.
    ecs::Systems& group = named;
    EXPECT_NO_THROW(group.Execute());
    EXPECT_NO_THROW(unnamed.Cleanup());
}

}  // namespace
