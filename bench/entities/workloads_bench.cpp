// The framework's four standard workloads at 10k and 100k entities, reported as nanoseconds per
// entity (ns_per_entity) with heap allocations per iteration (allocs_per_iter, which must stay 0
// once warm):
//   W1  create an entity, add Position{x,y,z} and Speed{v}, destroy it (with the Position and
//       Speed group, and one at a time beside N live entities)
//   W2  add a flag component, remove it (with a group on the flag, and without one)
//   W3  replace Position on every entity; a collector on the Position group collects, the
//       collected are walked, the collector is cleared (also through a ReactiveSystem)
//   W4  iterate the group of Position and Speed, p.x += s.v (also after destroying everything in
//       random order and re-creating it)
// plus W1 in a context of 123 component kinds, and an any-of/none-of group under churn.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "ecs/collector.h"
#include "ecs/context.h"
#include "ecs/reactive_system.h"

namespace {

struct Position : ecs::IComponent {
    float x = 0, y = 0, z = 0;
};
struct Speed : ecs::IComponent {
    float v = 0;
};
struct Flag : ecs::IComponent {};
struct Other : ecs::IComponent {};

// One instance per component type gives the plain function pointer that the context's type list
// takes.
template <class T>
std::unique_ptr<ecs::IComponent> make() {
    return std::make_unique<T>();
}

// Position 0, Speed 1, Flag 2, then filler kinds up to `kinds` (for the wide context).
ecs::ContextInfo Info(int kinds) {
    // Names and types are parallel lists, so each step appends to both. With 3 kinds the loop adds
    // nothing; with 4 it adds Other3 at index 3; with 123 it adds Other3 to Other122, which is 120
    // fillers sharing one component type.
    ecs::ContextInfo info{"Work", {"Position", "Speed", "Flag"}, {}};
    info.componentTypes = {{"Work.Position", &make<Position>},
                           {"Work.Speed", &make<Speed>},
                           {"Work.Flag", &make<Flag>}};
    for (int i = 3; i < kinds; ++i) {
        info.componentNames.push_back("Other" + std::to_string(i));
        info.componentTypes.push_back({"Work.Other", &make<Other>});
    }
    return info;
}

constexpr int kPosition = 0;
constexpr int kSpeed = 1;
constexpr int kFlag = 2;
// Valid only in a context built with at least 4 kinds, as AnyNoneGroupChurn does; the default of 3
// has no such index.
constexpr int kOther = 3;

class WorkEntity : public ecs::Entity {
public:
    void AddPosition(float x, float y, float z) {
        auto c = CreateComponent<Position>(kPosition);
        c->x = x;
        c->y = y;
        c->z = z;
        AddComponent(kPosition, std::move(c));
    }
    // Going through ReplaceComponent is what lets a collector notice the change. A write through
    // the pointer from position() changes the value alone.
    void ReplacePosition(float x, float y, float z) {
        auto c = CreateComponent<Position>(kPosition);
        c->x = x;
        c->y = y;
        c->z = z;
        ReplaceComponent(kPosition, std::move(c));
    }
    void AddSpeed(float v) {
        auto c = CreateComponent<Speed>(kSpeed);
        c->v = v;
        AddComponent(kSpeed, std::move(c));
    }
    // The pointer is not const, so that the iteration workload can add to x in place.
    Position* position() const { return static_cast<Position*>(GetComponent(kPosition)); }
    const Speed* speed() const { return static_cast<const Speed*>(GetComponent(kSpeed)); }
};

class WorkContext : public ecs::TypedContext<WorkEntity> {
public:
    explicit WorkContext(int kinds = 3)
        : TypedContext(Info(kinds), [] { return std::unique_ptr<ecs::Entity>(new WorkEntity); }) {}
};

// Warms up, runs the measured loop, and reports ns per entity and allocations per iteration.
template <class Body>
void measure(benchmark::State& state, int entitiesPerIteration, Body&& body) {
    // The body runs three times untimed on the same context, so it must end in a state from which
    // it can start again.
    for (int i = 0; i < 3; ++i) {
        body();
    }
    const std::uint64_t before = bench::allocationCount();
    // The library times the loop too, but the per-entity counter needs the elapsed time here,
    // before the function returns.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        body();
    }
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    const std::uint64_t allocations = bench::allocationCount() - before;
    const double iterations = static_cast<double>(state.iterations());
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(allocations) / iterations);
    // For example, 50 iterations over 10,000 entities in 10 ms are 10,000,000 ns over 500,000
    // entities, or 20 ns each. The product is taken in double, so large runs do not overflow an
    // int; entitiesPerIteration must not be 0.
    state.counters["ns_per_entity"] =
        benchmark::Counter(elapsed.count() / (iterations * entitiesPerIteration));
}

// Both W1 variants with a full batch share this body and differ just in the number of component
// kinds. An entity enters the group at its second add, when it has Speed as well as Position.
void CreateAddDestroy(benchmark::State& state, int kinds) {
    const int n = static_cast<int>(state.range(0));
    WorkContext context(kinds);
    context.GetGroup(ecs::Matcher::AllOf({kPosition, kSpeed}));
    // Sized up front, so storing the pointers allocates nothing inside the measured loop.
    std::vector<WorkEntity*> entities(static_cast<std::size_t>(n));
    measure(state, n, [&] {
        for (int i = 0; i < n; ++i) {
            WorkEntity* e = context.CreateEntity();
            e->AddPosition(1, 2, 3);
            e->AddSpeed(1);
            entities[static_cast<std::size_t>(i)] = e;
        }
        // All n entities are alive together before the first is destroyed, and they go in the
        // order of their creation.
        for (WorkEntity* e : entities) {
            e->Destroy();
        }
    });
}

void W1_CreateAddDestroy(benchmark::State& state) {
    CreateAddDestroy(state, 3);
}
BENCHMARK(W1_CreateAddDestroy)->Arg(10'000)->Arg(100'000);

void W1_CreateAddDestroy123Kinds(benchmark::State& state) {
    CreateAddDestroy(state, 123);
}
BENCHMARK(W1_CreateAddDestroy123Kinds)->Arg(10'000)->Arg(100'000);

// The n entities made first stay alive and untouched, while the measured loop has just one more at
// a time. Comparing 10,000 with 100,000 shows whether the cost of one entity depends on how many
// others live.
void W1_OneAtATimeBesideLive(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    WorkContext context;
    for (int i = 0; i < n; ++i) {
        WorkEntity* e = context.CreateEntity();
        e->AddPosition(1, 2, 3);
        e->AddSpeed(1);
    }
    measure(state, n, [&] {
        for (int i = 0; i < n; ++i) {
            WorkEntity* e = context.CreateEntity();
            e->AddPosition(1, 2, 3);
            e->AddSpeed(1);
            benchmark::DoNotOptimize(e);
            e->Destroy();
        }
    });
}
BENCHMARK(W1_OneAtATimeBesideLive)->Arg(10'000)->Arg(100'000);

// The two variants differ only in whether a group watches the flag, so the gap between their
// figures is the cost of keeping that group up to date.
void FlagAddRemove(benchmark::State& state, bool withGroup) {
    const int n = static_cast<int>(state.range(0));
    WorkContext context;
    if (withGroup) {
        context.GetGroup(ecs::Matcher::AllOf({kFlag}));
    }
    std::vector<WorkEntity*> entities;
    for (int i = 0; i < n; ++i) {
        entities.push_back(context.CreateEntity());
        entities.back()->AddPosition(0, 0, 0);
    }
    measure(state, n, [&] {
        for (WorkEntity* e : entities) {
            // There is no check for an existing flag here; the second loop must clear every flag
            // before the next run adds them again.
            e->AddComponent(kFlag, e->CreateComponent(kFlag));
        }
        for (WorkEntity* e : entities) {
            e->RemoveComponent(kFlag);
        }
    });
}

void W2_FlagAddRemove(benchmark::State& state) {
    FlagAddRemove(state, true);
}
BENCHMARK(W2_FlagAddRemove)->Arg(10'000)->Arg(100'000);

void W2_FlagAddRemoveWithoutGroup(benchmark::State& state) {
    FlagAddRemove(state, false);
}
BENCHMARK(W2_FlagAddRemoveWithoutGroup)->Arg(10'000)->Arg(100'000);

// Fills the context with n entities holding Position and Speed and returns them in creation order.
// Each x starts as the entity's index, so the one at index 5 starts at 5.
std::vector<WorkEntity*> Populate(WorkContext& context, int n) {
    std::vector<WorkEntity*> entities;
    for (int i = 0; i < n; ++i) {
        WorkEntity* e = context.CreateEntity();
        e->AddPosition(static_cast<float>(i), 0, 0);
        e->AddSpeed(1);
        entities.push_back(e);
    }
    return entities;
}

void W3_ReplaceCollect(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    WorkContext context;
    ecs::Collector collector(context.GetGroup(ecs::Matcher::AllOf({kPosition})),
                             ecs::GroupEvent::Added);
    std::vector<WorkEntity*> entities = Populate(context, n);
    // Populate's additions were collected as well; clearing them lets the first run start with
    // just its own replacements.
    collector.ClearCollectedEntities();
    float sum = 0;
    measure(state, n, [&] {
        for (WorkEntity* e : entities) {
            e->ReplacePosition(1, 2, 3);
        }
        // The collected entities are read before the collector is cleared, as clearing empties the
        // set being walked.
        for (ecs::Entity* e : collector.collectedEntities()) {
            sum += static_cast<WorkEntity*>(e)->position()->x;
        }
        collector.ClearCollectedEntities();
    });
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(W3_ReplaceCollect)->Arg(10'000)->Arg(100'000);

// As the override of Execute hides the inherited overload without arguments, the using declaration
// brings back the one the benchmark calls.
class SumSystem : public ecs::ReactiveSystem<WorkEntity> {
public:
    explicit SumSystem(ecs::Context& context) : ReactiveSystem(context) {}
    using ReactiveSystem::Execute;
    float sum = 0;

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override {
        return std::make_unique<ecs::Collector>(context.GetGroup(ecs::Matcher::AllOf({kPosition})),
                                                ecs::GroupEvent::Added);
    }
    // Guards the unchecked position() read in Execute against an entity that no longer has the
    // component.
    bool Filter(WorkEntity& e) override { return e.HasComponent(kPosition); }
    void Execute(std::vector<WorkEntity*>& entities) override {
        for (WorkEntity* e : entities) {
            sum += e->position()->x;
        }
    }
};

void W3_ReplaceReactiveSystem(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    WorkContext context;
    SumSystem system(context);
    system.Activate();
    std::vector<WorkEntity*> entities = Populate(context, n);
    // Handles what Populate set off, so the measured runs deal with replacements alone.
    system.Execute();
    measure(state, n, [&] {
        for (WorkEntity* e : entities) {
            e->ReplacePosition(1, 2, 3);
        }
        system.Execute();
    });
    benchmark::DoNotOptimize(system.sum);
}
BENCHMARK(W3_ReplaceReactiveSystem)->Arg(10'000)->Arg(100'000);

// The group must be filled before this call: its count is read once, up front, and serves as the
// divisor for the time per entity.
void Iterate(benchmark::State& state, ecs::Group& group) {
    measure(state, group.count(), [&] {
        for (ecs::Entity* e : group) {
            auto* w = static_cast<WorkEntity*>(e);
            // The value is changed in place, so no component is added, removed or replaced and the
            // group can be walked directly. An x that starts at 5 with a speed of 1 stands at 8
            // after the three warm-up runs.
            w->position()->x += w->speed()->v;
        }
    });
}

void W4_Iterate(benchmark::State& state) {
    WorkContext context;
    ecs::Group& group = context.GetGroup(ecs::Matcher::AllOf({kPosition, kSpeed}));
    Populate(context, static_cast<int>(state.range(0)));
    Iterate(state, group);
}
BENCHMARK(W4_Iterate)->Arg(10'000)->Arg(100'000);

void W4_IterateAfterChurn(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    WorkContext context;
    ecs::Group& group = context.GetGroup(ecs::Matcher::AllOf({kPosition, kSpeed}));
    std::vector<WorkEntity*> entities = Populate(context, n);
    // The constant seed gives the same shuffle on every launch with the same library, so figures
    // can be compared between runs.
    std::mt19937 random(7);
    std::shuffle(entities.begin(), entities.end(), random);
    for (WorkEntity* e : entities) {
        e->Destroy();
    }
    // The pointers in entities must not be used after the destroy loop. The new ones are not kept,
    // because Iterate reaches the entities through the group.
    Populate(context, n);
    Iterate(state, group);
}
BENCHMARK(W4_IterateAfterChurn)->Arg(10'000)->Arg(100'000);

// A group of AnyOf(Position, Speed).NoneOf(Flag) while a third of the entities gain and lose the
// flag and another third lose and regain Speed.
void AnyNoneGroupChurn(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // The fourth kind is needed for kOther, which the last third of the entities adds and removes.
    WorkContext context(4);
    ecs::Group& group = context.GetGroup(ecs::Matcher().AnyOf({kPosition, kSpeed}).NoneOf({kFlag}));
    std::vector<WorkEntity*> entities = Populate(context, n);
    measure(state, n, [&] {
        for (int i = 0; i < n; ++i) {
            WorkEntity* e = entities[static_cast<std::size_t>(i)];
            // All entities start as members with Position and Speed. For n = 10,000 this branch
            // takes 3,334 of them and the other two 3,333 each; gaining the flag puts an entity
            // out of the group and losing it lets it back in.
            if (i % 3 == 0) {
                e->AddComponent(kFlag, e->CreateComponent(kFlag));
                e->RemoveComponent(kFlag);
            } else if (i % 3 == 1) {
                // Position alone still satisfies the any-of part, so the entity remains a match
                // while Speed is gone.
                e->RemoveComponent(kSpeed);
                e->AddSpeed(1);
            } else {
                // This kind is not named in the matcher, so the change cannot affect membership.
                e->AddComponent(kOther, e->CreateComponent(kOther));
                e->RemoveComponent(kOther);
            }
        }
        // Each entity is back to its starting kinds by now, so the count equals n again.
        benchmark::DoNotOptimize(group.count());
    });
}
BENCHMARK(AnyNoneGroupChurn)->Arg(10'000)->Arg(100'000);

}  // namespace
