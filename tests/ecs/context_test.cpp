/*
 * Checks a context as a whole: creating, counting, destroying and recycling entities, refusing
 * unusable matchers and oversized component tables, and finding entity indices by name. The
 * fixture builds a new context per test, so numbering starts afresh each time. A destroyed entity
 * that nobody holds leaves the live count and becomes reusable, and several tests follow objects
 * along that path by pointer or by creation index. Refused matchers come from a table and are
 * compared by their exact message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ecs/exception.h"
#include "test_context.h"

namespace ecs::test {
namespace {

class ContextTest : public ::testing::Test {
protected:
    TestContext context;
};

TEST_F(ContextTest, KnowsItsNameAndComponentCount) {
    EXPECT_EQ(context.name(), "Test");
    EXPECT_EQ(context.ToString(), "Test");
    EXPECT_EQ(context.totalComponents(), 5);
}

TEST_F(ContextTest, HasEntityOnlyForItsLiveEntities) {
    TestContext other;
    TestEntity* e = context.CreateEntity();
    EXPECT_TRUE(context.HasEntity(e));
    EXPECT_FALSE(other.HasEntity(e));
    e->Destroy();
    EXPECT_FALSE(context.HasEntity(e));
    EXPECT_FALSE(context.HasEntity(nullptr));
}

TEST_F(ContextTest, ResetDestroysEveryEntityAndNumbersFromTheStartAgain) {
    Group& g = context.GetGroup(Matcher::AllOf({C::Name}));
    for (int i = 0; i < 3; ++i) {
        context.CreateEntity()->AddName("n");
    }
    // The group existed before the entities, so it has three members at this point and Reset must
    // empty it too. The three objects are kept for reuse, and numbering restarts, so the next
    // entity is 0 and not 3.
    context.Reset();
    EXPECT_EQ(context.count(), 0);
    EXPECT_EQ(g.count(), 0);
    EXPECT_EQ(context.reusableEntitiesCount(), 3);
    EXPECT_EQ(context.CreateEntity()->creationIndex(), 0);
}

TEST_F(ContextTest, StartCreationIndexIsWhereNumberingBegins) {
    // The last argument is the first creation index. Reset goes back to that value, not to zero.
    Context numbered(
        testInfo(), [] { return std::unique_ptr<Entity>(new TestEntity); }, 100);
    EXPECT_EQ(numbered.CreateEntity()->creationIndex(), 100);
    numbered.Reset();
    EXPECT_EQ(numbered.CreateEntity()->creationIndex(), 100);
}

TEST_F(ContextTest, DestroyAllEntitiesFinishesEvenWhenAListenerThrows) {
    struct Failing : IEntityDestroyListener {
        void OnEntityDestroyed(Entity&) override { throw Exception("listener failed"); }
    } failing;
    for (int i = 0; i < 3; ++i) {
        context.CreateEntity()->AddDestroyListener(&failing);
    }
    // Each of the three destroys raises. The exception may reach the caller only after the last
    // entity is gone, so the count is 0 rather than 2.
    EXPECT_THROW(context.DestroyAllEntities(), Exception);
    EXPECT_EQ(context.count(), 0);
}

TEST_F(ContextTest, ObjectsAreReusedMostRecentlyFreedFirstWhileOthersLive) {
    // This entity stays alive so that the context never becomes empty. A refill from empty hands
    // objects out in memory order, which would hide the last-freed-first order checked here.
    TestEntity* keep = context.CreateEntity();
    TestEntity* a = context.CreateEntity();
    TestEntity* b = context.CreateEntity();
    a->Destroy();
    b->Destroy();
    EXPECT_EQ(context.CreateEntity(), b);
    EXPECT_EQ(context.CreateEntity(), a);
    EXPECT_EQ(context.reusableEntitiesCount(), 0);
    EXPECT_TRUE(keep->isEnabled());
}

// After everything was destroyed in some shuffled order, a refill walks memory forward again,
// and so do the pooled components it is given.
TEST_F(ContextTest, RefillFromEmptyHandsObjectsOutInMemoryOrder) {
    std::vector<TestEntity*> made;
    for (int i = 0; i < 6; ++i) {
        made.push_back(context.CreateEntity());
        made.back()->AddPosition(0, 0);
    }
    std::vector<const ecs::IComponent*> components;
    for (TestEntity* e : made) {
        components.push_back(e->GetComponent(C::Position));
    }
    // Sorting yields the address order that the refill has to follow. std::less gives a total
    // order even for pointers into separate allocations, which a plain < does not promise.
    std::sort(components.begin(), components.end(), std::less<>());
    // Object 2 is freed last, so plain last-freed-first reuse would return it first. The loop
    // below expects object 0 instead.
    for (int i : {3, 0, 5, 1, 4, 2}) {
        made[static_cast<std::size_t>(i)]->Destroy();
    }
    for (int i = 0; i < 6; ++i) {
        TestEntity* e = context.CreateEntity();
        EXPECT_EQ(e, made[static_cast<std::size_t>(i)]) << "object " << i;
        e->AddPosition(0, 0);
        EXPECT_EQ(e->GetComponent(C::Position), components[static_cast<std::size_t>(i)])
            << "component " << i;
    }
}

struct RefusedCase {
    const char* name;
    Matcher matcher;
    std::string message;
};

class RefusedGroupTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedGroupTest, GetGroupRefusesMatchersThatCannotBeKeptCurrent) {
    TestContext context;
    try {
        context.GetGroup(GetParam().matcher);
        FAIL() << "no exception";
    } catch (const Exception& error) {
        EXPECT_EQ(error.message(), GetParam().message);
    }
}

// The first two cases fail for the same reason: without all-of or any-of indices a matcher accepts
// even a bare entity. The third fails on range, since five kinds allow indices 0 to 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedGroupTest,
    ::testing::Values(
        RefusedCase{"NoneOfOnly", Matcher().NoneOf({C::Frozen}),
                    "Cannot make a group for NoneOf(Frozen) in context Test: a matcher without "
                    "all-of or any-of indices would match every entity, even one without "
                    "components."},
        RefusedCase{"Empty", Matcher::AllOf(std::span<const int>{}),
                    "Cannot make a group for AllOf() in context Test: a matcher without all-of or "
                    "any-of indices would match every entity, even one without components."},
        RefusedCase{"IndexOutOfRange", Matcher::AllOf({9}),
                    "Cannot make a group for AllOf(9) in context Test: component index 9 is out "
                    "of range (the context has 5 component kinds)."}),
    [](const auto& info) { return std::string(info.param.name); });

struct NamedIndex : IEntityIndex {
    std::string n;
    explicit NamedIndex(std::string n) : n(std::move(n)) {}
    const std::string& name() const override { return n; }
};

TEST(ContextKindsTest, MoreComponentKindsThanAnEntityCountsAreRefused) {
    ContextInfo info{"Wide", {}, {}};
    // The <= makes the loop run kMaxComponentKinds + 1 times, one kind above the limit.
    for (int i = 0; i <= Entity::kMaxComponentKinds; ++i) {
        info.componentNames.push_back("K");
        info.componentTypes.push_back({"Wide.K", nullptr});
    }
    EXPECT_THROW(Context(std::move(info), [] { return std::unique_ptr<Entity>(new TestEntity); }),
                 Exception);
}

TEST_F(ContextTest, EntityIndicesAreFoundByNameAndNamesAreUnique) {
    auto index = std::make_unique<NamedIndex>("HashCode");
    // Ownership moves into the context on the next line, so the address is kept here to show that
    // the lookup returns the same object.
    IEntityIndex* raw = index.get();
    context.AddEntityIndex(std::move(index));
    EXPECT_EQ(context.GetEntityIndex("HashCode"), raw);
    EXPECT_THROW(context.AddEntityIndex(std::make_unique<NamedIndex>("HashCode")), Exception);
    EXPECT_THROW(context.GetEntityIndex("Other"), Exception);
}

TEST(ExceptionTest, WhatJoinsMessageAndHint) {
    // The hint goes on its own line after the message. Without a hint there is no trailing
    // newline.
    EXPECT_STREQ(Exception("broke", "fix it").what(), "broke\nfix it");
    EXPECT_STREQ(Exception("broke").what(), "broke");
}

}  // namespace
}  // namespace ecs::test
