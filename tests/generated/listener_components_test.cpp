/*
 * Checks how an entity keeps its listeners: as a component whose value is a list of pointers in
 * order of registration. The first Add creates the component, and removing the last listener drops
 * it again unless the caller asks to keep the empty list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "generated/contexts.h"

namespace {

// Does nothing when called; the tests compare addresses only, and no event system runs here.
struct NullGameListener : IAnyGameListener {
    void OnAnyGame(StateEntity&) override {}
};

class ListenerComponents : public ::testing::Test {
protected:
    Contexts contexts;
    StateEntity* entity = contexts.state.CreateEntity();
    NullGameListener first;
    NullGameListener second;
};

TEST_F(ListenerComponents, AddCreatesTheListAndAppendsInOrder) {
    entity->AddAnyGameListener(&first);
    entity->AddAnyGameListener(&second);
    ASSERT_TRUE(entity->hasAnyGameListener());
    EXPECT_EQ(entity->anyGameListener()->value, (std::vector<IAnyGameListener*>{&first, &second}));
}

TEST_F(ListenerComponents, RemovingTheLastListenerRemovesTheComponent) {
    entity->AddAnyGameListener(&first);
    entity->RemoveAnyGameListener(&first);
    EXPECT_FALSE(entity->hasAnyGameListener());
}

TEST_F(ListenerComponents, RemovingTheLastListenerCanKeepAnEmptyList) {
    entity->AddAnyGameListener(&first);
    // With false the component stays although its list is empty, so having the component does not
    // prove that somebody listens.
    entity->RemoveAnyGameListener(&first, false);
    ASSERT_TRUE(entity->hasAnyGameListener());
    EXPECT_TRUE(entity->anyGameListener()->value.empty());
}

TEST_F(ListenerComponents, RemovingOneOfTwoKeepsTheOther) {
    entity->AddAnyGameListener(&first);
    entity->AddAnyGameListener(&second);
    entity->RemoveAnyGameListener(&first);
    EXPECT_EQ(entity->anyGameListener()->value, (std::vector<IAnyGameListener*>{&second}));
}

// Remove must neither fail nor create an empty component on the way.
TEST_F(ListenerComponents, RemovingFromAnEntityWithoutListenersDoesNothing) {
    entity->RemoveAnyGameListener(&first);
    EXPECT_FALSE(entity->hasAnyGameListener());
}

}  // namespace
