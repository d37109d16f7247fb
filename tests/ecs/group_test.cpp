/*
 * Checks that groups stay in step with the entities of their context. Equal matchers lead to one
 * shared group, which is filled with existing matches when it is made and then updated as
 * components change. Listeners on a group hear of entities joining and leaving, and of a replaced
 * component as a removal followed by an addition, with the instance concerned. The tests record
 * these calls or look at membership afterwards, including for changes made during a destroy or
 * from inside a listener.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ecs/exception.h"
#include "ecs/group.h"
#include "test_context.h"

namespace ecs::test {
namespace {

// Records what a group tells its listeners, as "+Entity_0 Position" / "-Entity_0 Position".
struct GroupLog : IGroupListener {
    std::vector<std::string> lines;
    // Runs parallel to lines: entry i is the instance that came with line i. These are for
    // comparing addresses only, as a removed instance may since have gone back to its pool.
    std::vector<const IComponent*> components;
    void OnEntityAdded(Group&, Entity& e, int index, IComponent* c) override {
        // Writes the creation index and the name found under the component index, so the first
        // entity of a context gaining Position gives "+0 Position".
        lines.push_back("+" + std::to_string(e.creationIndex()) + " " +
                        e.contextInfo().componentNames[static_cast<std::size_t>(index)]);
        components.push_back(c);
    }
    void OnEntityRemoved(Group&, Entity& e, int index, IComponent* c) override {
        lines.push_back("-" + std::to_string(e.creationIndex()) + " " +
                        e.contextInfo().componentNames[static_cast<std::size_t>(index)]);
        components.push_back(c);
    }
};

class GroupTest : public ::testing::Test {
protected:
    TestContext context;
};

TEST_F(GroupTest, EqualMatchersShareOneGroup) {
    // The order of the indices and the way matchers are combined do not matter: all-of over
    // Position and Name is one group in each of these three forms. The same indices under any-of
    // make a different matcher and so another group.
    Group& a = context.GetGroup(Matcher::AllOf({C::Position, C::Name}));
    Group& b = context.GetGroup(matcherOf({C::Name, C::Position}));
    Group& c = context.GetGroup(Matcher::AllOf({matcherOf({C::Name}), matcherOf({C::Position})}));
    Group& other = context.GetGroup(Matcher().AnyOf({C::Position, C::Name}));
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(&a, &c);
    EXPECT_NE(&a, &other);
}

TEST_F(GroupTest, GroupCarriesTheContextsNamesForPrinting) {
    Group& g = context.GetGroup(Matcher::AllOf({C::Position}).NoneOf({C::Frozen}));
    EXPECT_EQ(g.ToString(), "Group(AllOf(Position).NoneOf(Frozen))");
}

TEST_F(GroupTest, IsFilledWithExistingMatchesWhenCreated) {
    TestEntity* a = context.CreateEntity();
    TestEntity* b = context.CreateEntity();
    a->AddPosition(0, 0);
    b->AddName("b");
    // Both entities got their components before this group existed, so it can know of the match
    // only by looking through the existing entities when it is made.
    Group& g = context.GetGroup(Matcher::AllOf({C::Position}));
    EXPECT_EQ(g.count(), 1);
    EXPECT_TRUE(g.ContainsEntity(a));
    EXPECT_FALSE(g.ContainsEntity(b));
}

// act is run on a new entity, and the two flags say which of the groups must contain it
// afterwards.
struct MembershipCase {
    const char* name;
    std::function<void(TestEntity&)> act;
    bool inPositionNotFrozen;
    bool inNameOrHealth;
};

class GroupMembershipTest : public ::testing::TestWithParam<MembershipCase> {};

TEST_P(GroupMembershipTest, StaysCurrentAfterEveryChange) {
    TestContext context;
    // Both groups are made before the entity, so they start empty and their final content comes
    // from following the changes, not from the initial fill.
    Group& positionNotFrozen = context.GetGroup(Matcher::AllOf({C::Position}).NoneOf({C::Frozen}));
    Group& nameOrHealth = context.GetGroup(Matcher().AnyOf({C::Name, C::Health}));
    TestEntity* e = context.CreateEntity();
    GetParam().act(*e);
    EXPECT_EQ(positionNotFrozen.ContainsEntity(e), GetParam().inPositionNotFrozen);
    EXPECT_EQ(nameOrHealth.ContainsEntity(e), GetParam().inNameOrHealth);
    // The count catches an entity that was entered twice, for example by a replace, which
    // ContainsEntity alone would not show.
    EXPECT_EQ(positionNotFrozen.count(), GetParam().inPositionNotFrozen ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GroupMembershipTest,
    ::testing::Values(
        MembershipCase{"Nothing", [](TestEntity&) {}, false, false},
        MembershipCase{"Add", [](TestEntity& e) { e.AddPosition(1, 1); }, true, false},
        MembershipCase{"ReplaceAbsentAdds", [](TestEntity& e) { e.ReplaceHealth(1); }, false, true},
        MembershipCase{"ReplacePresentStays",
                       [](TestEntity& e) {
                           e.AddPosition(1, 1);
                           e.ReplacePosition(2, 2);
                       },
                       true, false},
        MembershipCase{"Remove",
                       [](TestEntity& e) {
                           e.AddPosition(1, 1);
                           e.RemoveComponent(C::Position);
                       },
                       false, false},
        MembershipCase{"NoneOfAddedLeaves",
                       [](TestEntity& e) {
                           e.AddPosition(1, 1);
                           e.isFrozen(true);
                       },
                       false, false},
        MembershipCase{"NoneOfRemovedJoins",
                       [](TestEntity& e) {
                           // Frozen comes first, so adding Position is not enough to join. Taking
                           // Frozen away is the change that lets the entity in, although Position
                           // itself is not touched then.
                           e.isFrozen(true);
                           e.AddPosition(1, 1);
                           e.isFrozen(false);
                       },
                       true, false},
        MembershipCase{"AnyOfOneLeftStays",
                       [](TestEntity& e) {
                           // Either component satisfies the any-of, so the entity stays a member
                           // through Health after Name has gone.
                           e.AddName("n");
                           e.AddHealth(1);
                           e.RemoveComponent(C::Name);
                       },
                       false, true},
        MembershipCase{"Destroy",
                       [](TestEntity& e) {
                           // The entity is in both groups before the destroy, so it has to leave
                           // each of them.
                           e.AddPosition(1, 1);
                           e.AddHealth(1);
                           e.Destroy();
                       },
                       false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GroupTest, ReplaceWithEqualValuesIsReportedAsRemovedThenAdded) {
    Group& g = context.GetGroup(Matcher::AllOf({C::Position}));
    TestEntity* e = context.CreateEntity();
    e->AddPosition(1, 1);
    GroupLog log;
    // Attached after the first add, so the log holds only what the replace causes.
    g.AddListener(&log);
    const IComponent* before = e->GetComponent(C::Position);
    e->ReplacePosition(1, 1);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"-0 Position", "+0 Position"}));
    // The removal carries the old instance and the addition the new one. The values are equal, but
    // they are not compared, so listeners can rely on hearing of each replace.
    EXPECT_EQ(log.components,
              (std::vector<const IComponent*>{before, e->GetComponent(C::Position)}));
    EXPECT_TRUE(g.ContainsEntity(e));
}

TEST_F(GroupTest, ReplaceOfAComponentOutsideTheMatcherIsNotReported) {
    Group& g = context.GetGroup(Matcher::AllOf({C::Position}));
    TestEntity* e = context.CreateEntity();
    e->AddPosition(1, 1);
    e->AddHealth(1);
    GroupLog log;
    g.AddListener(&log);
    // The entity is a member and stays one, but Health is not among the matcher's indices, so
    // listeners of this group have nothing to hear.
    e->ReplaceHealth(2);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(GroupTest, RemovalListenersSeeTheOldComponentStillAlive) {
    Group& g = context.GetGroup(Matcher::AllOf({C::Position}));
    TestEntity* e = context.CreateEntity();
    e->AddPosition(7, 8);
    struct Reader : IGroupListener {
        int x = 0;
        bool slotEmpty = false;
        void OnEntityAdded(Group&, Entity&, int, IComponent*) override {}
        void OnEntityRemoved(Group&, Entity& e, int, IComponent* c) override {
            // The cast holds because the matcher names Position alone, so the component reported
            // as removed here is a PositionComponent.
            x = static_cast<PositionComponent*>(c)->x;
            // The slot is already empty during the call, so a listener must read the old values
            // through the component it is given and not through the entity.
            slotEmpty = !e.HasComponent(C::Position);
        }
    } reader;
    g.AddListener(&reader);
    e->RemoveComponent(C::Position);
    EXPECT_EQ(reader.x, 7);
    EXPECT_TRUE(reader.slotEmpty);
}

TEST_F(GroupTest, DestroyedEntityNeverJoinsAGroupOnItsWayOut) {
    // Position (index 0) goes before Hidden (index 4): for a moment the entity has Hidden
    // without Position, which this matcher would accept.
    Group& g = context.GetGroup(Matcher::AllOf({C::Hidden}).NoneOf({C::Position}));
    TestEntity* e = context.CreateEntity();
    e->AddPosition(0, 0);
    e->AddComponent(C::Hidden, e->CreateComponent(C::Hidden));
    GroupLog log;
    // The entity has both components and is therefore outside the group when logging starts. Any
    // line in the log would betray a brief join while the components are taken off one by one.
    g.AddListener(&log);
    e->Destroy();
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(g.count(), 0);
}

TEST_F(GroupTest, GetSingleEntityIsNullWhenEmptyTheEntityWhenOneAndAnErrorWhenMore) {
    Group& g = context.GetGroup(matcherOf({C::Frozen}));
    EXPECT_EQ(g.GetSingleEntity(), nullptr);
    TestEntity* a = context.CreateEntity();
    a->isFrozen(true);
    EXPECT_EQ(g.GetSingleEntity(), a);
    context.CreateEntity()->isFrozen(true);
    try {
        g.GetSingleEntity();
        FAIL() << "no exception";
    } catch (const Exception& error) {
        // find returns npos when the text is absent, so the message must name the group and state
        // its size.
        EXPECT_NE(error.message().find("Group(AllOf(Frozen))"), std::string::npos);
        EXPECT_NE(error.message().find("has 2 entities"), std::string::npos);
    }
}

TEST_F(GroupTest, GetEntitiesCopiesIntoTheCallersBufferReplacingItsContent) {
    Group& g = context.GetGroup(Matcher::AllOf({C::Health}));
    TestEntity* a = context.CreateEntity();
    TestEntity* b = context.CreateEntity();
    a->AddHealth(1);
    b->AddHealth(1);
    // Starts with three entries while two entities match. Appending would give five and
    // overwriting in place would leave three, so a size of 2 shows that the old content was
    // replaced.
    std::vector<TestEntity*> typed{nullptr, nullptr, nullptr};
    g.GetEntities(typed);
    EXPECT_EQ(typed.size(), 2u);
    std::vector<Entity*> plain;
    g.GetEntities(plain);
    // The overload that fills a buffer, the one that returns the entities and plain iteration must
    // agree on the order as well as the content.
    EXPECT_EQ(plain, g.GetEntities());
    std::vector<Entity*> iterated(g.begin(), g.end());
    EXPECT_EQ(iterated, plain);
}

TEST_F(GroupTest, MembershipIsPerContextEvenForEqualSlots) {
    TestContext other;
    Group& g = context.GetGroup(Matcher::AllOf({C::Health}));
    context.CreateEntity()->AddHealth(1);
    // It is the first entity of its context, just like the one in the group, so both have creation
    // index 0. Membership must not be decided by that number alone.
    TestEntity* foreign = other.CreateEntity();
    foreign->AddHealth(1);
    EXPECT_FALSE(g.ContainsEntity(foreign));
}

TEST_F(GroupTest, GroupMadeByAListenerDuringAChangeIsFilledAndKeptCurrent) {
    Group& positions = context.GetGroup(Matcher::AllOf({C::Position}));
    struct Maker : IGroupListener {
        TestContext* context;
        Group* made = nullptr;
        void OnEntityAdded(Group&, Entity&, int, IComponent*) override {
            // Runs in the middle of AddPosition, so a new group appears while the context is still
            // passing on a change.
            made = &context->GetGroup(Matcher::AllOf({C::Position, C::Name}));
        }
        void OnEntityRemoved(Group&, Entity&, int, IComponent*) override {}
    } maker;
    maker.context = &context;
    positions.AddListener(&maker);
    TestEntity* e = context.CreateEntity();
    // Name comes first, so the entity already satisfies the new matcher when adding Position
    // triggers the listener.
    e->AddName("n");
    e->AddPosition(0, 0);
    ASSERT_NE(maker.made, nullptr);
    EXPECT_TRUE(maker.made->ContainsEntity(e));
    // The new group must also be signed up for later changes, not just filled once: losing Name
    // has to take the entity out.
    e->RemoveComponent(C::Name);
    EXPECT_FALSE(maker.made->ContainsEntity(e));
}

TEST_F(GroupTest, RemovedListenerHearsNothing) {
    Group& g = context.GetGroup(Matcher::AllOf({C::Health}));
    GroupLog log;
    g.AddListener(&log);
    g.RemoveListener(&log);
    // The entity joins the group here, which would log "+0 Health" if the listener were still
    // attached.
    context.CreateEntity()->AddHealth(1);
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace ecs::test
