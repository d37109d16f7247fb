/*
 * Checks the generated accessors that put names on component access by index: flags, value
 * components that are added, replaced and removed, and interfaces shared between contexts. The
 * fixture gives each test a new Contexts with one Game entity. Where change tracking matters, a
 * collector on a matcher's group is set up before the entity changes and is then asked for its
 * count. The last tests combine matchers and try them directly on the entity.
 */
#include <gtest/gtest.h>

#include "ecs/collector.h"
#include "generated/contexts.h"

namespace {

class EntityAccessors : public ::testing::Test {
protected:
    Contexts contexts;
    // Must stay below contexts: members are initialized in declaration order, and this one uses
    // it.
    GameEntity* entity = contexts.game.CreateEntity();
};

TEST_F(EntityAccessors, FlagSetTwiceIsAddedOnce) {
    ecs::Collector added(contexts.game.GetGroup(GameMatcher::Taken()), ecs::GroupEvent::Added);
    entity->isTaken(true);
    entity->isTaken(true);
    EXPECT_TRUE(entity->isTaken());
    EXPECT_EQ(entity->componentCount(), 1);
    EXPECT_EQ(added.count(), 1);
}

TEST_F(EntityAccessors, FlagClearedWhenAbsentDoesNothing) {
    entity->isTaken(false);
    EXPECT_FALSE(entity->isTaken());
    entity->isTaken(true);
    entity->isTaken(false);
    EXPECT_FALSE(entity->HasComponent(GameComponentsLookup::Taken));
}

TEST_F(EntityAccessors, DeclaredPrefixNamesTheFlag) {
    entity->systemTriggerLoadData(true);
    entity->isStaticCurrentGame(true);
    // Reads by index, independently of the accessor, because the prefixes systemTrigger, isStatic
    // and transition are not part of the component names.
    EXPECT_TRUE(entity->HasComponent(GameComponentsLookup::LoadData));
    EXPECT_TRUE(entity->HasComponent(GameComponentsLookup::CurrentGame));
    StateEntity* state = contexts.state.CreateEntity();
    state->transitionGame(true);
    EXPECT_TRUE(state->HasComponent(StateComponentsLookup::Game));
}

TEST_F(EntityAccessors, GetterIsNullWhenAbsent) {
    // An absent component gives null and does not throw, so callers have to check before reading a
    // value.
    EXPECT_EQ(entity->playerMoney(), nullptr);
    EXPECT_FALSE(entity->hasPlayerMoney());
}

TEST_F(EntityAccessors, AddSetsEveryField) {
    AudioEntity* sound = contexts.audio.CreateEntity();
    // Two different values, so that swapped arguments would show: step comes first, then value.
    sound->AddFadeVolume(0.25f, 0.75f);
    ASSERT_TRUE(sound->hasFadeVolume());
    EXPECT_FLOAT_EQ(sound->fadeVolume()->step, 0.25f);
    EXPECT_FLOAT_EQ(sound->fadeVolume()->value, 0.75f);
}

TEST_F(EntityAccessors, ReplaceAddsWhenAbsent) {
    entity->ReplacePlayerMoney(7);
    ASSERT_TRUE(entity->hasPlayerMoney());
    EXPECT_EQ(entity->playerMoney()->value, 7);
}

TEST_F(EntityAccessors, ReplaceOnPresentIsCollectedAgain) {
    ecs::Collector added(contexts.game.GetGroup(GameMatcher::PlayerMoney()),
                         ecs::GroupEvent::Added);
    entity->AddPlayerMoney(1);
    // Drops what the add collected; otherwise the count of 1 below would say nothing about the
    // replace.
    added.ClearCollectedEntities();
    entity->ReplacePlayerMoney(2);
    EXPECT_EQ(added.count(), 1);
    EXPECT_EQ(entity->playerMoney()->value, 2);
}

TEST_F(EntityAccessors, ReusedPooledRecordShowsOnlyNewValues) {
    entity->AddShapeSpriteName("red");
    entity->RemoveShapeSpriteName();
    // This add may get back the record that held "red", so it has to overwrite the old string.
    entity->AddShapeSpriteName("blue");
    EXPECT_EQ(entity->shapeSpriteName()->shapeName, "blue");
}

TEST_F(EntityAccessors, ReferenceListsAndVectorsAreStored) {
    // The address belongs to no joint; it is stored and compared but must not be dereferenced. The
    // null beside it counts as an element, hence a size of 2.
    auto* joint = reinterpret_cast<RailJoint*>(0x10);
    entity->AddConnectedJoints({joint, nullptr});
    ASSERT_EQ(entity->connectedJoints()->connectedJoints.size(), 2u);
    EXPECT_EQ(entity->connectedJoints()->connectedJoints[0], joint);
    entity->AddShapeColor(engine::Color{1.0f, 0.5f, 0.0f, 1.0f});
    EXPECT_EQ(entity->shapeColor()->colorValue, (engine::Color{1.0f, 0.5f, 0.0f, 1.0f}));
    // glm::quat takes w first, so this is the identity rotation.
    entity->AddRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(entity->rotation()->value, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(EntityAccessors, SharedInterfacesReachGameAndUiEntities) {
    UiEntity* ui = contexts.ui.CreateEntity();
    // One loop drives entities of two contexts through the interface, although the component's
    // index is 17 in Game and 0 in Ui.
    ISceneObjectEnabledEntity* both[] = {entity, ui};
    for (ISceneObjectEnabledEntity* e : both) {
        e->AddSceneObjectEnabled(true);
        e->ReplaceSceneObjectEnabled(false);
        ASSERT_TRUE(e->hasSceneObjectEnabled());
        EXPECT_FALSE(e->sceneObjectEnabled()->value);
    }
    EXPECT_TRUE(entity->HasComponent(GameComponentsLookup::SceneObjectEnabled));
    EXPECT_TRUE(ui->HasComponent(UiComponentsLookup::SceneObjectEnabled));

    IShapeSpriteEntity& sprite = *ui;
    sprite.isShapeSprite(true);
    EXPECT_TRUE(ui->isShapeSprite());
    IHashCodeEntity& hash = *entity;
    hash.AddHashCode(5);
    EXPECT_EQ(entity->hashCode()->value, 5);
    IShapeSpriteNameEntity& name = *ui;
    name.AddShapeSpriteName("green");
    EXPECT_EQ(ui->shapeSpriteName()->shapeName, "green");
}

TEST_F(EntityAccessors, SingleComponentMatchersAreCachedAndPrintNames) {
    // Compares addresses: repeated calls return the same matcher object.
    EXPECT_EQ(&GameMatcher::Taken(), &GameMatcher::Taken());
    EXPECT_EQ(GameMatcher::Taken().ToString(), "AllOf(Taken)");
    EXPECT_EQ(GameMatcher::Taken().allOfIndices(), std::vector<int>{GameComponentsLookup::Taken});
}

TEST_F(EntityAccessors, CombinedMatchersTestEntities) {
    // AllOf is given matchers here and AnyOf raw indices below, so both ways of naming kinds are
    // covered.
    const ecs::Matcher both = GameMatcher::AllOf({GameMatcher::Shape(), GameMatcher::Taken()});
    const ecs::Matcher either =
        GameMatcher::AnyOf({GameComponentsLookup::Shape, GameComponentsLookup::Taken});
    entity->isShape(true);
    EXPECT_FALSE(both.Matches(*entity));
    EXPECT_TRUE(either.Matches(*entity));
    entity->isTaken(true);
    EXPECT_TRUE(both.Matches(*entity));
    EXPECT_EQ(both.ToString(), "AllOf(Shape, Taken)");
}

TEST_F(EntityAccessors, AllOfChainedWithAnyOfNeedsBothParts) {
    // Means Shape and, besides it, Taken or Finish. Taken alone fails, Shape with Taken matches,
    // Shape alone fails again, and Shape with Finish matches.
    const ecs::Matcher shapeTakenOrFinish =
        GameMatcher::AllOf({GameMatcher::Shape()})
            .AnyOf({GameMatcher::Taken(), GameMatcher::Finish()});
    entity->isTaken(true);
    EXPECT_FALSE(shapeTakenOrFinish.Matches(*entity));
    entity->isShape(true);
    EXPECT_TRUE(shapeTakenOrFinish.Matches(*entity));
    entity->isTaken(false);
    EXPECT_FALSE(shapeTakenOrFinish.Matches(*entity));
    entity->isFinish(true);
    EXPECT_TRUE(shapeTakenOrFinish.Matches(*entity));
    // Finish is printed ahead of Taken although it was passed second; it has the lower index, 73
    // against 120.
    EXPECT_EQ(shapeTakenOrFinish.ToString(), "AllOf(Shape).AnyOf(Finish, Taken)");
}

}  // namespace
