/*
 * Checks which group events make a Collector pick up an entity, and how long it holds on to it.
 * Tests change components on entities of a TestContext; the position or health group reports the
 * change, and the collector records the entity and retains it. Retain counts and the context's
 * reusable pool then show when the entity is let go: on clearing, on deactivation or when the
 * collector is destroyed. Collectors hear only what happens while they exist and are active, so
 * the point at which each test creates one matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ecs/collector.h"
#include "ecs/exception.h"
#include "test_context.h"

namespace ecs::test {
namespace {

// The context has to be declared before positions, because members are initialised in that order
// and the group comes from the context.
class CollectorTest : public ::testing::Test {
protected:
    TestContext context;
    Group& positions = context.GetGroup(Matcher::AllOf({C::Position}));
};

// One row: the event the collector listens for, what is done to the entity, and whether that
// should collect it.
struct EventCase {
    const char* name;
    GroupEvent event;
    std::function<void(TestEntity&)> act;  // starts on an entity without components
    bool collected;
};

class CollectorEventTest : public ::testing::TestWithParam<EventCase> {};

TEST_P(CollectorEventTest, CollectsOnTheChosenEvent) {
    TestContext context;
    Group& positions = context.GetGroup(Matcher::AllOf({C::Position}));
    TestEntity* e = context.CreateEntity();
    // Health is added before the collector exists, so otherComponent replaces a value that is
    // already there.
    e->AddHealth(1);
    Collector collector(positions, GetParam().event);
    GetParam().act(*e);
    EXPECT_EQ(collector.count(), GetParam().collected ? 1 : 0);
}

const auto addPosition = [](TestEntity& e) { e.AddPosition(1, 1); };
const auto addThenRemove = [](TestEntity& e) {
    e.AddPosition(1, 1);
    e.RemoveComponent(C::Position);
};
// The entity has no Position yet, so this replace brings it into the group and counts as Added.
const auto replaceAbsent = [](TestEntity& e) { e.ReplacePosition(0, 0); };
const auto otherComponent = [](TestEntity& e) { e.ReplaceHealth(2); };

INSTANTIATE_TEST_SUITE_P(
    Cases, CollectorEventTest,
    ::testing::Values(EventCase{"AddedOnAdd", GroupEvent::Added, addPosition, true},
                      EventCase{"RemovedIgnoresAdd", GroupEvent::Removed, addPosition, false},
                      EventCase{"RemovedOnRemove", GroupEvent::Removed, addThenRemove, true},
                      EventCase{"BothOnAdd", GroupEvent::AddedOrRemoved, addPosition, true},
                      EventCase{"AddedOnReplaceOfAbsent", GroupEvent::Added, replaceAbsent, true},
                      EventCase{"AddedIgnoresOtherComponents", GroupEvent::Added, otherComponent,
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

// A replace raises both Removed and Added, even when the values do not change. The first
// AddPosition comes before the collectors, so each count of 1 is due to the replace alone.
TEST_F(CollectorTest, ReplaceWithEqualValuesCollectsTheEntityAgainOnAdded) {
    TestEntity* e = context.CreateEntity();
    e->AddPosition(1, 1);
    Collector added(positions, GroupEvent::Added);
    Collector removed(positions, GroupEvent::Removed);
    e->ReplacePosition(1, 1);
    EXPECT_EQ(added.count(), 1);
    EXPECT_EQ(removed.count(), 1);
}

// Several events reach the collector, yet it retains the entity once, so a single release on
// clearing brings the count back to 0.
TEST_F(CollectorTest, HoldsAnEntityOnceAndRetainsItUntilCleared) {
    TestEntity* e = context.CreateEntity();
    Collector collector(positions, GroupEvent::AddedOrRemoved);
    e->AddPosition(1, 1);
    e->ReplacePosition(2, 2);
    e->RemoveComponent(C::Position);
    e->AddPosition(3, 3);
    ASSERT_EQ(collector.count(), 1);
    EXPECT_EQ(collector.collectedEntities().front(), e);
    EXPECT_TRUE(e->IsRetainedBy(&collector));
    EXPECT_EQ(e->retainCount(), 1);
    collector.ClearCollectedEntities();
    EXPECT_EQ(collector.count(), 0);
    EXPECT_EQ(e->retainCount(), 0);
}

// The later replace of b raises Added again but must not move it behind a: the order is that of
// first collection.
TEST_F(CollectorTest, KeepsCollectionOrder) {
    TestEntity* a = context.CreateEntity();
    TestEntity* b = context.CreateEntity();
    Collector collector(positions, GroupEvent::Added);
    b->AddPosition(0, 0);
    a->AddPosition(0, 0);
    b->ReplacePosition(1, 1);
    EXPECT_EQ(collector.collectedEntities(), (std::vector<Entity*>{b, a}));
}

// The collector's retain keeps the destroyed entity out of the reusable pool, so its pointer stays
// valid for whoever reads the collection. The CreateEntity in between must therefore return
// another object; after clearing, the pool holds one entity and hands out the same pointer again.
TEST_F(CollectorTest, DestroyedEntityIsNotReusedWhileCollected) {
    TestEntity* e = context.CreateEntity();
    e->AddPosition(1, 1);
    Collector collector(positions, GroupEvent::Removed);
    e->Destroy();
    ASSERT_EQ(collector.count(), 1);
    EXPECT_FALSE(e->isEnabled());
    EXPECT_EQ(context.retainedEntitiesCount(), 1);
    EXPECT_NE(context.CreateEntity(), e);
    collector.ClearCollectedEntities();
    EXPECT_EQ(context.reusableEntitiesCount(), 1);
    EXPECT_EQ(context.CreateEntity(), e);
}

// Clearing forgets the members without visiting their places in the set; collecting again
// after it must hold exactly what was collected since, in the new order.
TEST_F(CollectorTest, AfterClearingCollectsAgainInTheNewOrder) {
    TestEntity* a = context.CreateEntity();
    TestEntity* b = context.CreateEntity();
    TestEntity* c = context.CreateEntity();
    Collector collector(positions, GroupEvent::Added);
    for (TestEntity* e : {a, b, c}) {
        e->AddPosition(0, 0);
    }
    collector.ClearCollectedEntities();
    c->ReplacePosition(1, 1);
    a->ReplacePosition(1, 1);
    c->ReplacePosition(2, 2);
    EXPECT_EQ(collector.collectedEntities(), (std::vector<Entity*>{c, a}));
    // b was collected before the clear and not since, so nothing may still retain it.
    EXPECT_EQ(b->retainCount(), 0);
    EXPECT_EQ(a->retainCount(), 1);
    // b was second before the clear and a is second now, so b's old place must not pass for
    // membership.
    b->ReplacePosition(1, 1);
    EXPECT_EQ(collector.collectedEntities(), (std::vector<Entity*>{c, a, b}));
}

// Groups and events pair up by index: Added for positions, Removed for healths. Here a triggers
// both and is still held once, while b triggers neither.
TEST_F(CollectorTest, WatchesSeveralGroupsAndHoldsAnEntityOnceAcrossThem) {
    Group& healths = context.GetGroup(Matcher::AllOf({C::Health}));
    Collector collector({&positions, &healths}, {GroupEvent::Added, GroupEvent::Removed});
    TestEntity* a = context.CreateEntity();
    TestEntity* b = context.CreateEntity();
    a->AddPosition(0, 0);
    a->AddHealth(1);
    a->RemoveComponent(C::Health);
    b->AddHealth(1);  // Added on healths: not a trigger
    EXPECT_EQ(collector.collectedEntities(), (std::vector<Entity*>{a}));
}

// One group against two events leaves an event without a partner, so the constructor throws.
TEST_F(CollectorTest, MismatchedGroupsAndEventsAreRefused) {
    EXPECT_THROW(Collector({&positions}, {GroupEvent::Added, GroupEvent::Removed}), Exception);
}

// Deactivating releases what was already collected as well as stopping the listening, so the
// retain count drops to 0 and the next replace goes unheard.
TEST_F(CollectorTest, DeactivatedCollectorHoldsAndHearsNothingUntilActivated) {
    TestEntity* e = context.CreateEntity();
    Collector collector(positions, GroupEvent::Added);
    e->AddPosition(0, 0);
    collector.Deactivate();
    EXPECT_EQ(collector.count(), 0);
    EXPECT_EQ(e->retainCount(), 0);
    e->ReplacePosition(1, 1);
    EXPECT_EQ(collector.count(), 0);
    collector.Activate();
    e->ReplacePosition(2, 2);
    EXPECT_EQ(collector.count(), 1);
}

TEST_F(CollectorTest, DestroyingTheCollectorReleasesItsEntities) {
    TestEntity* e = context.CreateEntity();
    {
        // The inner scope ends the collector's life while the entity and the group live on.
        Collector collector(positions, GroupEvent::Added);
        e->AddPosition(0, 0);
        EXPECT_EQ(e->retainCount(), 1);
    }
    EXPECT_EQ(e->retainCount(), 0);
    e->ReplacePosition(1, 1);  // the group no longer calls the dead collector
}

}  // namespace
}  // namespace ecs::test
