/*
 * Follows single entities through their life: components are added, replaced and removed,
 * instances cycle through pools, and destruction runs its listeners. Destroy strips the components
 * and disables the entity before the listeners are told, and the object becomes reusable once it
 * is destroyed and no owner holds it. Owners are told apart by address, and one owner can hold an
 * entity once. Misuse is covered by a table whose cases prepare an entity, make one wrong call and
 * compare the exact message.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ecs/exception.h"
#include "test_context.h"

namespace ecs::test {
namespace {

class EntityTest : public ::testing::Test {
protected:
    TestContext context;
};

TEST_F(EntityTest, NewEntitiesAreEnabledEmptyAndNumberedFromZero) {
    TestEntity* a = context.CreateEntity();
    TestEntity* b = context.CreateEntity();
    EXPECT_EQ(a->creationIndex(), 0);
    EXPECT_EQ(b->creationIndex(), 1);
    EXPECT_TRUE(a->isEnabled());
    EXPECT_EQ(a->componentCount(), 0);
    EXPECT_EQ(a->totalComponents(), 5);
    EXPECT_EQ(&a->context(), &context);
}

TEST_F(EntityTest, ReplaceAddsWhenAbsentAndNullRemoves) {
    TestEntity* e = context.CreateEntity();
    e->ReplacePosition(1, 2);
    ASSERT_TRUE(e->HasComponent(C::Position));
    EXPECT_EQ(e->position()->y, 2);
    e->ReplaceComponent(C::Position, nullptr);
    EXPECT_FALSE(e->HasComponent(C::Position));
    e->ReplaceComponent(C::Position, nullptr);  // nothing to remove: no error
    EXPECT_EQ(e->componentCount(), 0);
}

TEST_F(EntityTest, HasComponentsAndHasAnyComponent) {
    TestEntity* e = context.CreateEntity();
    e->AddPosition(0, 0);
    e->AddHealth(3);
    const int both[] = {C::Position, C::Health};
    // Position is present and Name is not, so this pair fails the all-check but passes the
    // any-check.
    const int other[] = {C::Position, C::Name};
    const int none[] = {C::Name, C::Frozen};
    EXPECT_TRUE(e->HasComponents(both));
    EXPECT_FALSE(e->HasComponents(other));
    EXPECT_TRUE(e->HasAnyComponent(other));
    EXPECT_FALSE(e->HasAnyComponent(none));
}

TEST_F(EntityTest, RemovedAndReplacedInstancesComeBackFromThePool) {
    TestEntity* e = context.CreateEntity();
    e->AddPosition(1, 1);
    const IComponent* first = e->GetComponent(C::Position);
    e->ReplacePosition(2, 2);  // first goes to the pool
    // A replace puts in another instance instead of overwriting the old values, so the first
    // pointer can be recognised again when the pool returns it.
    const IComponent* second = e->GetComponent(C::Position);
    EXPECT_NE(first, second);
    e->RemoveComponent(C::Position);  // second goes to the pool, on top

    // The pool works as a stack, and the three results are held at the same time, so each call
    // reaches one deeper: second, then first. The third call finds the pool drained and must still
    // deliver an instance.
    auto top = e->CreateComponent(C::Position);
    auto next = e->CreateComponent(C::Position);
    auto fresh = e->CreateComponent(C::Position);
    EXPECT_EQ(top.get(), second);
    EXPECT_EQ(next.get(), first);
    EXPECT_NE(fresh.get(), nullptr);
}

TEST_F(EntityTest, PoolsArePerIndexAndSharedByTheContextsEntities) {
    TestEntity* a = context.CreateEntity();
    TestEntity* b = context.CreateEntity();
    a->AddHealth(1);
    const IComponent* released = a->GetComponent(C::Health);
    a->RemoveComponent(C::Health);
    // The freed Health instance must not be handed out for Position, but the other entity gets it
    // as soon as it asks for Health.
    EXPECT_NE(b->CreateComponent(C::Position).get(), released);
    EXPECT_EQ(b->CreateComponent(C::Health).get(), released);
}

TEST_F(EntityTest, ToStringNamesTheComponentsInIndexOrder) {
    TestEntity* e = context.CreateEntity();
    // Frozen is added before Position, yet Position is printed first: the component index decides,
    // not the order of adding.
    e->isFrozen(true);
    e->AddPosition(0, 0);
    EXPECT_EQ(e->ToString(), "Entity_0(Position, Frozen)");
}

// One misuse of an entity: prepare brings a new entity into the starting state, and act must then
// raise an Exception with exactly this message.
struct ErrorCase {
    const char* name;
    std::function<void(TestEntity&)> prepare;
    std::function<void(TestEntity&)> act;
    std::string message;
};

class EntityErrorTest : public ::testing::TestWithParam<ErrorCase> {
protected:
    TestContext context;
};

TEST_P(EntityErrorTest, RaisesAClearException) {
    TestEntity* e = context.CreateEntity();
    // Runs outside the try block, so an exception in the preparation fails the test instead of
    // passing for the expected one.
    GetParam().prepare(*e);
    try {
        GetParam().act(*e);
        FAIL() << "no exception";
    } catch (const Exception& error) {
        EXPECT_EQ(error.message(), GetParam().message);
    }
}

const auto nothing = [](TestEntity&) {};
// Nobody retains the entity, so it is stripped and released at once. The object itself stays
// allocated by the context, which is why act can still call it, and it prints as Entity_0() with
// its number but no components.
const auto destroyed = [](TestEntity& e) { e.Destroy(); };

// The entity and its own context double as two distinct owner addresses. Index 7 is refused
// because five kinds allow 0 to 4. A transfer checks both ends: the giver must hold the entity and
// the receiver must not, so handing over to oneself fails as well. The name field becomes part of
// the test name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntityErrorTest,
    ::testing::Values(
        ErrorCase{"AddPresent", [](TestEntity& e) { e.AddPosition(0, 0); },
                  [](TestEntity& e) { e.AddPosition(1, 1); },
                  "Cannot add component Position to Entity_0(Position): the entity already has "
                  "one."},
        ErrorCase{"RemoveAbsent", nothing, [](TestEntity& e) { e.RemoveComponent(C::Name); },
                  "Cannot remove component Name from Entity_0(): the entity does not have it."},
        ErrorCase{"AddOnDestroyed", destroyed, [](TestEntity& e) { e.AddHealth(1); },
                  "Cannot add component Health to Entity_0(): the entity is destroyed."},
        ErrorCase{"ReplaceOnDestroyed", destroyed, [](TestEntity& e) { e.ReplaceHealth(1); },
                  "Cannot replace component Health on Entity_0(): the entity is destroyed."},
        ErrorCase{"RemoveOnDestroyed", destroyed,
                  [](TestEntity& e) { e.RemoveComponent(C::Health); },
                  "Cannot remove component Health from Entity_0(): the entity is destroyed."},
        ErrorCase{"DestroyTwice", destroyed, [](TestEntity& e) { e.Destroy(); },
                  "Cannot destroy Entity_0(): it is already destroyed."},
        ErrorCase{"IndexOutOfRange", nothing,
                  [](TestEntity& e) { e.AddComponent(7, std::make_unique<HealthComponent>()); },
                  "Cannot add component index 7 to Entity_0(): context Test has 5 component "
                  "kinds."},
        ErrorCase{"AddNull", nothing, [](TestEntity& e) { e.AddComponent(C::Name, nullptr); },
                  "Cannot add a null component Name to Entity_0()."},
        ErrorCase{"RetainTwiceBySameOwner", [](TestEntity& e) { e.Retain(&e); },
                  [](TestEntity& e) { e.Retain(&e); },
                  "Entity_0() is already retained by this owner."},
        ErrorCase{"ReleaseByStranger", nothing, [](TestEntity& e) { e.Release(&e); },
                  "Cannot release Entity_0(): this owner does not retain it."},
        ErrorCase{"TransferFromStranger", nothing,
                  [](TestEntity& e) { e.TransferRetain(&e, &e.context()); },
                  "Cannot release Entity_0(): this owner does not retain it."},
        ErrorCase{"TransferToItself", [](TestEntity& e) { e.Retain(&e); },
                  [](TestEntity& e) { e.TransferRetain(&e, &e); },
                  "Entity_0() is already retained by this owner."},
        ErrorCase{"TransferToAHolder",
                  [](TestEntity& e) {
                      // Both addresses already hold the entity, so the transfer in act would give
                      // the receiver a second hold.
                      e.Retain(&e);
                      e.Retain(&e.context());
                  },
                  [](TestEntity& e) { e.TransferRetain(&e, &e.context()); },
                  "Entity_0() is already retained by this owner."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntityTest, FailedAddLeavesTheEntityUnchanged) {
    TestEntity* e = context.CreateEntity();
    e->AddPosition(1, 2);
    // The values 3 and 4 must not reach the stored component, so x stays 1 and the count stays 1.
    EXPECT_THROW(e->AddPosition(3, 4), Exception);
    EXPECT_EQ(e->position()->x, 1);
    EXPECT_EQ(e->componentCount(), 1);
}

// --- destroy notification -------------------------------------------------------------------

struct RecordingListener : IEntityDestroyListener {
    // Borrowed, not owned. Several listeners can write to the same log, which makes the order
    // between them visible.
    std::vector<std::string>* log;
    std::string name;
    // Makes the callback take itself off the list while that list is being notified.
    bool unsubscribe = false;
    // Makes the callback throw, but only after it has logged, so the log still proves that it was
    // called.
    bool fail = false;
    RecordingListener(std::vector<std::string>* log, std::string name)
        : log(log), name(std::move(name)) {}
    void OnEntityDestroyed(Entity& e) override {
        // Records the state that the listener sees: "a disabled 0" means listener a found the
        // entity disabled with no components left.
        log->push_back(name + (e.isEnabled() ? " enabled " : " disabled ") +
                       std::to_string(e.componentCount()));
        if (unsubscribe) {
            e.RemoveDestroyListener(this);
        }
        if (fail) {
            throw std::runtime_error(name + " failed");
        }
    }
};

TEST_F(EntityTest, DestroyTellsListenersAfterComponentsAreGoneAndTheEntityIsDisabled) {
    std::vector<std::string> log;
    RecordingListener a(&log, "a");
    RecordingListener b(&log, "b");
    TestEntity* e = context.CreateEntity();
    e->AddPosition(0, 0);
    e->AddName("n");
    e->AddDestroyListener(&a);
    e->AddDestroyListener(&b);
    e->Destroy();
    // Two components were attached, yet both lines report 0, so stripping and disabling are
    // finished before the first listener runs. Listeners are told in the order in which they were
    // added.
    EXPECT_EQ(log, (std::vector<std::string>{"a disabled 0", "b disabled 0"}));
    EXPECT_FALSE(context.HasEntity(e));
}

TEST_F(EntityTest, DestroyListenerMayUnsubscribeItselfDuringTheCall) {
    std::vector<std::string> log;
    RecordingListener a(&log, "a");
    RecordingListener b(&log, "b");
    // Listener a leaves the list in the middle of the notification. Listener b comes right after
    // it and must be neither skipped nor told twice.
    a.unsubscribe = true;
    TestEntity* e = context.CreateEntity();
    e->AddDestroyListener(&a);
    e->AddDestroyListener(&b);
    e->Destroy();
    EXPECT_EQ(log, (std::vector<std::string>{"a disabled 0", "b disabled 0"}));
}

TEST_F(EntityTest, RemovedDestroyListenerIsNotTold) {
    std::vector<std::string> log;
    RecordingListener a(&log, "a");
    TestEntity* e = context.CreateEntity();
    e->AddDestroyListener(&a);
    e->RemoveDestroyListener(&a);
    e->Destroy();
    EXPECT_TRUE(log.empty());
}

TEST_F(EntityTest, ThrowingDestroyListenerStillLetsTheDestroyCompleteThenRethrows) {
    std::vector<std::string> log;
    RecordingListener a(&log, "a");
    RecordingListener b(&log, "b");
    a.fail = true;
    TestEntity* e = context.CreateEntity();
    e->AddHealth(5);
    e->AddDestroyListener(&a);
    e->AddDestroyListener(&b);
    // Listener a throws first, and b must still be told. The error surfaces only after the destroy
    // is complete: nothing retains the entity, so it has left the live count and is the one
    // reusable object.
    EXPECT_THROW(e->Destroy(), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"a disabled 0", "b disabled 0"}));
    EXPECT_FALSE(e->isEnabled());
    EXPECT_EQ(context.count(), 0);
    EXPECT_EQ(context.reusableEntitiesCount(), 1);
}

TEST_F(EntityTest, ReusedObjectForgetsTheOldDestroyListeners) {
    std::vector<std::string> log;
    RecordingListener a(&log, "a");
    TestEntity* e = context.CreateEntity();
    e->AddDestroyListener(&a);
    e->Destroy();
    TestEntity* again = context.CreateEntity();
    // The test has a point only if the very same object comes back, so it stops here otherwise.
    ASSERT_EQ(again, e);
    again->Destroy();
    // The single line stems from the first destroy. A listener carried over into the object's
    // second life would have added another.
    EXPECT_EQ(log.size(), 1u);
}

// --- reference counting and reuse -----------------------------------------------------------

TEST_F(EntityTest, ReuseWaitsUntilEveryHolderReleased) {
    // Plain local variables serve as owners, because only their addresses matter and not their
    // values.
    int collector = 0;
    int link = 0;
    TestEntity* e = context.CreateEntity();
    e->Retain(&collector);
    e->Retain(&link);
    e->AddPosition(3, 4);
    e->Destroy();

    EXPECT_FALSE(e->isEnabled());
    EXPECT_EQ(e->componentCount(), 0);
    // A destroyed entity that is still held is counted as retained. It is neither live nor
    // reusable until the last holder lets go.
    EXPECT_EQ(context.retainedEntitiesCount(), 1);
    EXPECT_EQ(context.reusableEntitiesCount(), 0);
    // With e still held, this must be a different object. It also uses up creation index 1, which
    // matters for the number checked at the end.
    EXPECT_NE(context.CreateEntity(), e);

    // One of two holds is gone, which is not enough to free the object.
    e->Release(&collector);
    EXPECT_EQ(context.reusableEntitiesCount(), 0);
    EXPECT_TRUE(e->IsRetainedBy(&link));

    e->Release(&link);
    EXPECT_EQ(context.retainedEntitiesCount(), 0);
    EXPECT_EQ(context.reusableEntitiesCount(), 1);
    TestEntity* reused = context.CreateEntity();
    EXPECT_EQ(reused, e);
    // Reuse gives the object a new number: e had 0, the entity created in between took 1, so this
    // one is 2.
    EXPECT_EQ(reused->creationIndex(), 2);
    EXPECT_TRUE(reused->isEnabled());
    EXPECT_EQ(reused->componentCount(), 0);
}

// A hand-over keeps the count and moves the hold, whichever of the holders hands over.
struct TransferCase {
    const char* name;
    int holders;  // of owners[0..holders)
    // Position in owners of the one who hands over. It must be below holders, or the transfer
    // would come from an owner without a hold.
    int from;
};

class EntityTransferTest : public ::testing::TestWithParam<TransferCase> {};

TEST_P(EntityTransferTest, HandsTheHoldOverInOneStep) {
    TestContext context;
    int owners[3] = {};
    int newcomer = 0;
    TestEntity* e = context.CreateEntity();
    for (int i = 0; i < GetParam().holders; ++i) {
        e->Retain(&owners[i]);
    }
    e->TransferRetain(&owners[GetParam().from], &newcomer);
    EXPECT_EQ(e->retainCount(), GetParam().holders);
    EXPECT_TRUE(e->IsRetainedBy(&newcomer));
    for (int i = 0; i < GetParam().holders; ++i) {
        // The giver has lost its hold and the others have kept theirs. With three holders and from
        // 0, owner 0 is out while owners 1 and 2 remain.
        EXPECT_EQ(e->IsRetainedBy(&owners[i]), i != GetParam().from) << "owner " << i;
    }
    // Lets go of the remaining holds one by one. The giver is skipped, as its release would be
    // refused. The object becomes reusable only if the transfer left exactly these holds behind.
    e->Destroy();
    e->Release(&newcomer);
    for (int i = 0; i < GetParam().holders; ++i) {
        if (i != GetParam().from) {
            e->Release(&owners[i]);
        }
    }
    EXPECT_EQ(context.reusableEntitiesCount(), 1);
}

// Covers a sole holder as well as the first and the last of three, so the giver's place among the
// holders must make no difference.
INSTANTIATE_TEST_SUITE_P(Cases, EntityTransferTest,
                         ::testing::Values(TransferCase{"OnlyHolder", 1, 0},
                                           TransferCase{"FirstOfThree", 3, 0},
                                           TransferCase{"LastOfThree", 3, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntityTest, ReleasingALiveEntityDoesNotFreeIt) {
    int owner = 0;
    TestEntity* e = context.CreateEntity();
    e->Retain(&owner);
    // This drops the last hold, but reuse needs both no holders and a destroyed entity, so a live
    // one stays where it is.
    e->Release(&owner);
    EXPECT_TRUE(e->isEnabled());
    EXPECT_EQ(context.reusableEntitiesCount(), 0);
}

TEST_F(EntityTest, ListenerThatReleasesDuringDestroyLetsTheObjectBeReused) {
    struct Link : IEntityDestroyListener {
        // Gives back the hold taken with Retain(&link). The address must match the one that
        // retained, or the release is refused.
        void OnEntityDestroyed(Entity& e) override { e.Release(this); }
    } link;
    TestEntity* e = context.CreateEntity();
    e->Retain(&link);
    e->AddDestroyListener(&link);
    // The last hold goes away while the destroy is still running. The object must end up in the
    // reusable store once, neither stuck as retained nor entered twice.
    e->Destroy();
    EXPECT_EQ(context.retainedEntitiesCount(), 0);
    EXPECT_EQ(context.reusableEntitiesCount(), 1);
}

TEST_F(EntityTest, RetainingAnUnheldDestroyedEntityIsRefused) {
    int owner = 0;
    TestEntity* e = context.CreateEntity();
    e->Destroy();
    // With no holder left, the object already waits for reuse. A hold taken now could end up on
    // whichever entity it becomes next.
    EXPECT_THROW(e->Retain(&owner), Exception);
}

}  // namespace
}  // namespace ecs::test
