/*
 * Drives a reactive system through whole steps and checks what reaches Execute and who still holds
 * the entities afterwards. Adding or replacing Position puts an entity in the system's collector;
 * the parameterless Execute then passes the collected entities through Filter and hands those that
 * pass to the overridden step. MoveSystem records each step and can be told to throw, spawn or
 * destroy at chosen points. The tests lean on retain counts, because an entity that stays held
 * after a step could not be reused once destroyed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ecs/exception.h"
#include "ecs/reactive_system.h"
#include "ecs/systems.h"
#include "test_context.h"

namespace ecs::test {
namespace {

// Reacts to Position added; the filter keeps entities that still have Position and are not
// frozen. Records what each execute step received.
class MoveSystem : public ReactiveSystem<TestEntity> {
public:
    explicit MoveSystem(Context& context) : ReactiveSystem(context) {}
    using ReactiveSystem::Execute;  // the step; the override below would hide it

    int triggersMade = 0;
    // Makes each filter call throw, whereas failInFilterCall picks a single one.
    bool failInFilter = false;
    int failInFilterCall = -1;    // the filter call (from 0) that throws
    bool spawnInFilter = false;   // the first filter call makes an entity with Position
    int filterCalls = 0;
    bool failInExecute = false;
    bool destroyInExecute = false;
    // One entry per destroyed entity: true if the very next CreateEntity handed back the same
    // object while the step was still running.
    std::vector<bool> reusedDuringExecute;
    // Copies of the vectors received, since the system empties its buffer after the step. The size
    // tells how many steps ran.
    std::vector<std::vector<TestEntity*>> runs;
    // 1 where this system held the entity during the step, otherwise 0.
    std::vector<int> retainedDuringExecute;

protected:
    std::unique_ptr<Collector> GetTrigger(Context& context) override {
        ++triggersMade;
        return std::make_unique<Collector>(context.GetGroup(Matcher::AllOf({C::Position})),
                                           GroupEvent::Added);
    }
    bool Filter(TestEntity& e) override {
        // The number is taken before any throw, so failing calls are counted as well. Counting
        // starts at 0, which is why -1 in failInFilterCall matches no call.
        const int call = filterCalls++;
        if (failInFilter || call == failInFilterCall) {
            throw std::runtime_error("filter failed");
        }
        // Limited to the first call; otherwise the spawned entity, which is filtered in the same
        // step, would spawn another one.
        if (spawnInFilter && call == 0) {
            static_cast<TestContext&>(e.context()).CreateEntity()->AddPosition(2, 2);
        }
        // Position is checked again because the entity may have lost it, for instance by being
        // destroyed, between collection and this step.
        return e.HasComponent(C::Position) && !e.isFrozen();
    }
    void Execute(std::vector<TestEntity*>& entities) override {
        // Recorded before the possible throw below, so a failing step still counts as a run.
        runs.push_back(entities);
        for (TestEntity* e : entities) {
            retainedDuringExecute.push_back(e->IsRetainedBy(this) ? 1 : 0);
        }
        if (destroyInExecute) {
            for (TestEntity* e : entities) {
                e->Destroy();
                // If the destroyed entity were already free for reuse, this call could return it
                // again. The system's hold must prevent that until the step ends.
                TestEntity* created = static_cast<TestContext&>(e->context()).CreateEntity();
                reusedDuringExecute.push_back(created == e);
            }
        }
        if (failInExecute) {
            throw std::runtime_error("execute failed");
        }
    }
};

class ReactiveSystemTest : public ::testing::Test {
protected:
    TestContext context;
    // Built from context, so it is declared after it and, with members destroyed in reverse order,
    // goes away first.
    MoveSystem system{context};
};

TEST_F(ReactiveSystemTest, AsksForItsTriggerOnceOnFirstUse) {
    // Construction must not ask for the trigger: GetTrigger is virtual, and a call from the base
    // class constructor would not reach MoveSystem's override.
    EXPECT_EQ(system.triggersMade, 0);
    system.Execute();
    system.Activate();
    system.Execute();
    EXPECT_EQ(system.triggersMade, 1);
}

TEST_F(ReactiveSystemTest, ExecutesOnceWithTheCollectedEntitiesThatPassTheFilter) {
    system.Activate();
    TestEntity* a = context.CreateEntity();
    TestEntity* frozen = context.CreateEntity();
    a->AddPosition(1, 1);
    frozen->AddPosition(1, 1);
    // Frozen only after Position was added, so both entities are collected and it is the filter
    // that separates them.
    frozen->isFrozen(true);
    system.Execute();
    ASSERT_EQ(system.runs.size(), 1u);
    EXPECT_EQ(system.runs[0], (std::vector<TestEntity*>{a}));
    EXPECT_EQ(system.retainedDuringExecute, (std::vector<int>{1}));
    // The entity is still alive in the context, so a count of 0 means that only holds such as the
    // system's or the collector's are counted.
    EXPECT_EQ(a->retainCount(), 0);
}

// The step ends every hold however many of the collected entities pass the filter: the system's
// own after Execute, the collector's before it.
struct FilterShareCase {
    const char* name;
    std::vector<bool> frozen;  // one entity each
};

class ReactiveFilterShareTest : public ::testing::TestWithParam<FilterShareCase> {};

TEST_P(ReactiveFilterShareTest, EveryHoldEndsWithTheStep) {
    TestContext context;
    MoveSystem system{context};
    system.Activate();
    std::vector<TestEntity*> entities;
    std::vector<TestEntity*> passing;
    for (bool frozen : GetParam().frozen) {
        TestEntity* e = context.CreateEntity();
        e->AddPosition(1, 1);
        e->isFrozen(frozen);
        entities.push_back(e);
        if (!frozen) {
            passing.push_back(e);
        }
    }
    system.Execute();
    // When nothing passes, the step is skipped altogether instead of being called with an empty
    // vector.
    EXPECT_EQ(system.runs.size(), passing.empty() ? 0u : 1u);
    if (!passing.empty()) {
        // The comparison covers order as well: SomePass expects the first and third entities, as
        // they were created.
        EXPECT_EQ(system.runs[0], passing);
    }
    for (TestEntity* e : entities) {
        EXPECT_EQ(e->retainCount(), 0);
    }
    system.Execute();  // the collection was consumed
    EXPECT_EQ(system.runs.size(), passing.empty() ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReactiveFilterShareTest,
                         ::testing::Values(FilterShareCase{"AllPass", {false, false, false}},
                                           FilterShareCase{"SomePass", {false, true, false}},
                                           FilterShareCase{"NonePass", {true, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReactiveSystemTest, EntityDroppedByTheFilterIsNotSeenAgain) {
    system.Activate();
    TestEntity* e = context.CreateEntity();
    e->AddPosition(1, 1);
    e->isFrozen(true);
    system.Execute();
    e->isFrozen(false);  // not a trigger
    system.Execute();
    EXPECT_TRUE(system.runs.empty());
}

TEST_F(ReactiveSystemTest, DoesNotExecuteWithNothingCollected) {
    system.Execute();
    EXPECT_TRUE(system.runs.empty());
}

TEST_F(ReactiveSystemTest, ReplaceWithEqualValuesTriggersAgain) {
    system.Activate();
    TestEntity* e = context.CreateEntity();
    e->AddPosition(1, 1);
    system.Execute();
    // The collector listens for Added only, so a replace has to reach it as an add, whether or not
    // the values changed.
    e->ReplacePosition(1, 1);
    system.Execute();
    EXPECT_EQ(system.runs.size(), 2u);
}

TEST_F(ReactiveSystemTest, ReleasesTheBufferWhenExecuteThrows) {
    system.Activate();
    TestEntity* e = context.CreateEntity();
    e->AddPosition(1, 1);
    system.failInExecute = true;
    EXPECT_THROW(system.Execute(), std::runtime_error);
    EXPECT_EQ(e->retainCount(), 0);

    system.failInExecute = false;
    system.Execute();  // the failed step consumed its collection
    // The one run is the failed step, recorded before it threw; the second Execute found nothing
    // to do.
    EXPECT_EQ(system.runs.size(), 1u);
    e->ReplacePosition(2, 2);
    system.Execute();
    ASSERT_EQ(system.runs.size(), 2u);
    // Had the failed step left e in the buffer, this run would hold it twice.
    EXPECT_EQ(system.runs[1].size(), 1u);  // the buffer was emptied
}

TEST_F(ReactiveSystemTest, ReleasesEverythingWhenFilterThrows) {
    system.Activate();
    TestEntity* e = context.CreateEntity();
    e->AddPosition(1, 1);
    system.failInFilter = true;
    EXPECT_THROW(system.Execute(), std::runtime_error);
    EXPECT_EQ(e->retainCount(), 0);
}

// A filter that throws part way through leaves no hold behind, neither the system's on the
// entities that passed before nor the collector's on the rest, and the step consumed the
// collection.
struct FilterThrowCase {
    const char* name;
    int entities;
    // Counted from 0 and must be below entities, or nothing throws. With 3 entities and call 1,
    // the first has already passed, the second throws and the third has not been filtered yet, so
    // each is at a different stage when the step fails.
    int throwingCall;
};

class ReactiveFilterThrowTest : public ::testing::TestWithParam<FilterThrowCase> {};

TEST_P(ReactiveFilterThrowTest, NoHoldOutlivesTheFailedStep) {
    TestContext context;
    MoveSystem system{context};
    system.Activate();
    std::vector<TestEntity*> entities;
    for (int i = 0; i < GetParam().entities; ++i) {
        entities.push_back(context.CreateEntity());
        entities.back()->AddPosition(i, i);
    }
    system.failInFilterCall = GetParam().throwingCall;
    EXPECT_THROW(system.Execute(), std::runtime_error);
    for (TestEntity* e : entities) {
        EXPECT_EQ(e->retainCount(), 0);
    }
    EXPECT_EQ(context.retainedEntitiesCount(), 0);
    // With the fault switched off, any entity left in the collector or the buffer would now show
    // up as a run.
    system.failInFilterCall = -1;
    system.Execute();
    EXPECT_TRUE(system.runs.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ReactiveFilterThrowTest,
                         ::testing::Values(FilterThrowCase{"OnTheFirst", 3, 0},
                                           FilterThrowCase{"InTheMiddle", 3, 1},
                                           FilterThrowCase{"OnTheLast", 3, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReactiveSystemTest, EntityCollectedByTheFilterJoinsTheSameStep) {
    system.Activate();
    TestEntity* a = context.CreateEntity();
    a->AddPosition(1, 1);
    system.spawnInFilter = true;
    system.Execute();
    ASSERT_EQ(system.runs.size(), 1u);
    // Adding Position inside the filter puts the new entity in the collector while the step is
    // still reading from it. Both a and the newcomer must be delivered, with a first.
    ASSERT_EQ(system.runs[0].size(), 2u);
    EXPECT_EQ(system.runs[0][0], a);
    for (TestEntity* e : system.runs[0]) {
        EXPECT_EQ(e->retainCount(), 0);
    }
    system.Execute();  // nothing left over for the next step
    EXPECT_EQ(system.runs.size(), 1u);
}

TEST_F(ReactiveSystemTest, DestroyedEntityIsReusedOnlyAfterTheStepReleasesIt) {
    system.Activate();
    TestEntity* e = context.CreateEntity();
    e->AddPosition(1, 1);
    // Destroying removes Position, so the filter will reject e, but the collector's hold keeps it
    // from being reused until then.
    e->Destroy();
    EXPECT_EQ(context.retainedEntitiesCount(), 1);  // held by the trigger
    system.Execute();                               // filter false: dropped and released
    EXPECT_TRUE(system.runs.empty());
    EXPECT_EQ(context.retainedEntitiesCount(), 0);
    // Getting the same pointer back shows that e really returned to the pool.
    EXPECT_EQ(context.CreateEntity(), e);
}

TEST_F(ReactiveSystemTest, EntityDestroyedDuringExecuteIsReusedOnlyAfterTheStep) {
    system.Activate();
    TestEntity* e = context.CreateEntity();
    e->AddPosition(1, 1);
    system.destroyInExecute = true;
    system.Execute();
    // The entity created inside the step was a different object, because e was still held. Once
    // the step is over, e is the single reusable entity and the next CreateEntity returns it.
    EXPECT_EQ(system.reusedDuringExecute, (std::vector<bool>{false}));
    EXPECT_EQ(context.reusableEntitiesCount(), 1);
    EXPECT_EQ(context.CreateEntity(), e);
}

TEST_F(ReactiveSystemTest, DeactivatedSystemCollectsNothing) {
    system.Deactivate();
    context.CreateEntity()->AddPosition(1, 1);
    system.Execute();
    EXPECT_TRUE(system.runs.empty());
    system.Activate();
    context.CreateEntity()->AddPosition(1, 1);
    system.Execute();
    EXPECT_EQ(system.runs.size(), 1u);
}

TEST_F(ReactiveSystemTest, ClearDropsWhatWasCollected) {
    system.Activate();
    TestEntity* e = context.CreateEntity();
    e->AddPosition(1, 1);
    system.Clear();
    // Clearing has to release the collector's holds, not just forget the entities.
    EXPECT_EQ(e->retainCount(), 0);
    system.Execute();
    EXPECT_TRUE(system.runs.empty());
}

TEST(ReactiveSystemInGroupTest, JoiningASystemGroupStartsCollecting) {
    // Entities changed by initialise steps, before the first execute step, must be seen.
    TestContext context;
    Systems systems;
    MoveSystem& system = systems.Emplace<MoveSystem>(context);
    // Already 1 before any execute step, so Emplace itself must activate the system.
    EXPECT_EQ(system.triggersMade, 1);
    context.CreateEntity()->AddPosition(1, 1);
    systems.Execute();
    EXPECT_EQ(system.runs.size(), 1u);
}

}  // namespace
}  // namespace ecs::test
