/*
 * Checks that a group of systems passes each step to its members in the order they were added,
 * entering a nested group at the place where it was added. The logging systems append to one
 * shared log, and its contents are compared with the expected sequence. A second part puts
 * reactive systems at two depths and checks that activating, deactivating and clearing from the
 * root reach both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ecs/exception.h"
#include "ecs/reactive_system.h"
#include "ecs/systems.h"
#include "test_context.h"

namespace ecs::test {
namespace {

using Log = std::vector<std::string>;

// Implements every step kind and logs each call as "<name>.<step>".
struct AllSteps : IInitializeSystem, IExecuteSystem, ICleanupSystem, ITearDownSystem {
    AllSteps(Log* log, std::string name) : log(log), name(std::move(name)) {}
    void Initialize() override { log->push_back(name + ".init"); }
    void Execute() override { log->push_back(name + ".exec"); }
    void Cleanup() override { log->push_back(name + ".cleanup"); }
    void TearDown() override { log->push_back(name + ".teardown"); }
    // Not owned; the log must outlive the system.
    Log* log;
    std::string name;
};

struct ExecuteOnly : IExecuteSystem {
    ExecuteOnly(Log* log, std::string name) : log(log), name(std::move(name)) {}
    void Execute() override { log->push_back(name + ".exec"); }
    Log* log;
    std::string name;
};

struct CleanupOnly : ICleanupSystem {
    CleanupOnly(Log* log, std::string name) : log(log), name(std::move(name)) {}
    void Cleanup() override { log->push_back(name + ".cleanup"); }
    Log* log;
    std::string name;
};

class SystemsTest : public ::testing::Test {
protected:
    // Declared before root, so it is destroyed after the systems that point to it.
    Log log;
    Systems root;

    // Builds a, then a group of n1, n2 and n3, then b. The members support different step kinds,
    // so each step should skip some of them.
    void SetUp() override {
        root.Emplace<AllSteps>(&log, "a");
        auto& nested = root.Emplace<Systems>();
        nested.Emplace<ExecuteOnly>(&log, "n1");
        nested.Emplace<AllSteps>(&log, "n2");
        nested.Emplace<CleanupOnly>(&log, "n3");
        root.Emplace<ExecuteOnly>(&log, "b");
    }
};

struct StepCase {
    const char* name;
    // A member pointer lets one test body run all four kinds of step.
    void (Systems::*step)();
    Log expected;
};

// SystemsTest already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class SystemsOrderTest : public SystemsTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SystemsOrderTest, RunsMembersOfTheStepKindInAddOrderWithNestedGroupsInPlace) {
    (root.*GetParam().step)();
    EXPECT_EQ(log, GetParam().expected);
}

// For Cleanup, n1 and b are passed over because they only execute, leaving a, n2 and n3.
INSTANTIATE_TEST_SUITE_P(
    Cases, SystemsOrderTest,
    ::testing::Values(
        StepCase{"Initialize", &Systems::Initialize, {"a.init", "n2.init"}},
        StepCase{"Execute", &Systems::Execute, {"a.exec", "n1.exec", "n2.exec", "b.exec"}},
        StepCase{"Cleanup", &Systems::Cleanup, {"a.cleanup", "n2.cleanup", "n3.cleanup"}},
        StepCase{"TearDown", &Systems::TearDown, {"a.teardown", "n2.teardown"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SystemsTest, AddingNullIsRefused) {
    EXPECT_THROW(root.Add(nullptr), Exception);
}

class CountingReactive : public ReactiveSystem<TestEntity> {
public:
    explicit CountingReactive(Context& context) : ReactiveSystem(context) {}
    int executed = 0;

protected:
    std::unique_ptr<Collector> GetTrigger(Context& context) override {
        return std::make_unique<Collector>(context.GetGroup(Matcher::AllOf({C::Health})),
                                           GroupEvent::Added);
    }
    // Everything passes, so executed counts the steps that had something collected.
    bool Filter(TestEntity&) override { return true; }
    void Execute(std::vector<TestEntity*>&) override { ++executed; }
};

TEST(SystemsReactiveTest, ReactiveSystemsAreExecuteSystemsAndReachedInNestedGroups) {
    TestContext context;
    Systems root;
    auto& outer = root.Emplace<CountingReactive>(context);
    auto& inner = root.Emplace<Systems>().Emplace<CountingReactive>(context);

    // Emplace has already activated both systems, so they must be switched off before the entity
    // is made.
    root.DeactivateReactiveSystems();
    context.CreateEntity()->AddHealth(1);
    root.Execute();
    EXPECT_EQ(outer.executed + inner.executed, 0);

    root.ActivateReactiveSystems();
    context.CreateEntity()->AddHealth(1);
    // Clearing drops the entity just collected but leaves the systems active, which the last part
    // relies on to see its new entity.
    root.ClearReactiveSystems();
    root.Execute();
    EXPECT_EQ(outer.executed + inner.executed, 0);

    context.CreateEntity()->AddHealth(1);
    root.Execute();
    EXPECT_EQ(outer.executed, 1);
    EXPECT_EQ(inner.executed, 1);
}

}  // namespace
}  // namespace ecs::test
