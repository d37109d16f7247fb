/*
 * Exercises an index that finds the one entity holding a given int key, here the value of its
 * Health component. The fixture owns a context and takes its Health group; makeIndex builds an
 * index over that group and passes it to the context. The tests then add, replace and remove
 * Health or destroy entities, and check that lookups follow without any direct call to update the
 * index.
 */
#include <gtest/gtest.h>

#include <string>

#include "ecs/exception.h"
#include "ecs/primary_entity_index.h"
#include "test_context.h"

namespace ecs::test {
namespace {

// A component passed in takes precedence over the entity's current one, so the key can be read
// from a component the entity no longer holds. With a null c the entity must have Health, because
// the component is dereferenced straight away.
int healthKey(const Entity& e, const IComponent* c) {
    const IComponent* component = c != nullptr ? c : e.GetComponent(C::Health);
    return static_cast<const HealthComponent*>(component)->value;
}

class PrimaryEntityIndexTest : public ::testing::Test {
protected:
    TestContext context;
    // Initialised from context, so it must stay declared after it.
    Group& healths = context.GetGroup(Matcher::AllOf({C::Health}));

    PrimaryEntityIndex<int>& makeIndex() {
        auto index = std::make_unique<PrimaryEntityIndex<int>>("HashCode", healths, &healthKey);
        // Taken before the move: ownership passes to the context, but the index object stays where
        // it is, so the reference remains usable.
        auto& result = *index;
        context.AddEntityIndex(std::move(index));
        return result;
    }
};

TEST_F(PrimaryEntityIndexTest, FindsTheEntityByKeyOrNull) {
    auto& index = makeIndex();
    TestEntity* e = context.CreateEntity();
    e->AddHealth(42);
    EXPECT_EQ(index.GetEntity(42), e);
    EXPECT_EQ(index.GetEntity(7), nullptr);
    EXPECT_EQ(context.GetEntityIndex("HashCode"), &index);
}

TEST_F(PrimaryEntityIndexTest, IndexesTheGroupsCurrentMembers) {
    TestEntity* e = context.CreateEntity();
    // Health is added before the index exists, so no later event reports it; construction has to
    // pick up the members already in the group.
    e->AddHealth(5);
    auto& index = makeIndex();
    EXPECT_EQ(index.GetEntity(5), e);
}

TEST_F(PrimaryEntityIndexTest, LeavingTheGroupRemovesTheKey) {
    auto& index = makeIndex();
    TestEntity* removed = context.CreateEntity();
    TestEntity* destroyed = context.CreateEntity();
    removed->AddHealth(1);
    destroyed->AddHealth(2);
    removed->RemoveComponent(C::Health);
    destroyed->Destroy();
    EXPECT_EQ(index.GetEntity(1), nullptr);
    EXPECT_EQ(index.GetEntity(2), nullptr);
    EXPECT_EQ(index.count(), 0);
}

TEST_F(PrimaryEntityIndexTest, ReplaceMovesTheEntityToItsNewKey) {
    auto& index = makeIndex();
    TestEntity* e = context.CreateEntity();
    e->AddHealth(1);
    e->ReplaceHealth(2);
    EXPECT_EQ(index.GetEntity(1), nullptr);
    EXPECT_EQ(index.GetEntity(2), e);
}

TEST_F(PrimaryEntityIndexTest, DuplicateKeyIsAnErrorNamingTheIndexAndTheKey) {
    auto& index = makeIndex();
    TestEntity* first = context.CreateEntity();
    first->AddHealth(9);
    TestEntity* second = context.CreateEntity();
    try {
        second->AddHealth(9);
        FAIL() << "no exception";
    } catch (const Exception& error) {
        // The text lists Health on Entity_1 as well: the component is already on the entity when
        // the index refuses its key.
        EXPECT_EQ(error.message(),
                  "Entity index HashCode: the key 9 is already used by Entity_0(Health), so it "
                  "cannot be added for Entity_1(Health).");
    }
    EXPECT_EQ(index.GetEntity(9), first);
    // The refused entity is not in the index, so its removal leaves the first one alone.
    second->RemoveComponent(C::Health);
    EXPECT_EQ(index.GetEntity(9), first);
}

TEST_F(PrimaryEntityIndexTest, DuplicateKeyStillLetsTheGroupsOtherListenersHear) {
    makeIndex();
    struct Counter : IGroupListener {
        int added = 0;
        void OnEntityAdded(Group&, Entity&, int, IComponent*) override { ++added; }
        void OnEntityRemoved(Group&, Entity&, int, IComponent*) override {}
    } counter;
    healths.AddListener(&counter);
    context.CreateEntity()->AddHealth(3);
    EXPECT_THROW(context.CreateEntity()->AddHealth(3), Exception);
    // The refused add is counted too, so the exception does not cut the notification short.
    EXPECT_EQ(counter.added, 2);
}

}  // namespace
}  // namespace ecs::test
