// Hot paths of the entity framework. Each benchmark warms up first (pools, reusable objects and
// buffers reach their steady size), then reports allocs_per_iter, which must stay 0.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "allocation_counter.h"
#include "ecs/collector.h"
#include "ecs/context.h"
#include "ecs/reactive_system.h"

namespace {

struct PositionComponent : ecs::IComponent {
    float x = 0;
    float y = 0;
};
struct SelectedComponent : ecs::IComponent {};  // flag
struct DirtyComponent : ecs::IComponent {};     // flag, removed by the cleanup pass

// These indices must follow the order of the names and factories listed in BenchContext.
constexpr int Position = 0;
constexpr int Selected = 1;
constexpr int Dirty = 2;

template <class T>
std::unique_ptr<ecs::IComponent> make() {
    return std::make_unique<T>();
}

class BenchEntity : public ecs::Entity {
public:
    // Both fields are written before the component is handed over, so whatever reacts to the
    // replacement finds the final values.
    void ReplacePosition(float x, float y) {
        auto c = CreateComponent<PositionComponent>(Position);
        c->x = x;
        c->y = y;
        ReplaceComponent(Position, std::move(c));
    }
    void AddPosition(float x, float y) {
        auto c = CreateComponent<PositionComponent>(Position);
        c->x = x;
        c->y = y;
        AddComponent(Position, std::move(c));
    }
    // The cast is unchecked: it relies on index Position being created as a PositionComponent.
    const PositionComponent* position() const {
        return static_cast<const PositionComponent*>(GetComponent(Position));
    }
    // Asking for the state the entity already has does nothing, so a flag is not added twice and
    // an absent one is not removed.
    void setFlag(int index, bool value) {
        if (HasComponent(index) == value) {
            return;
        }
        if (value) {
            AddComponent(index, CreateComponent(index));
        } else {
            RemoveComponent(index);
        }
    }
};

class BenchContext : public ecs::TypedContext<BenchEntity> {
public:
    // The lambda at the end makes BenchEntity objects, which is what makes the casts from
    // ecs::Entity to BenchEntity in these benchmarks valid.
    BenchContext()
        : TypedContext(ecs::ContextInfo{"Bench",
                                        {"Position", "Selected", "Dirty"},
                                        {{"Bench.PositionComponent", &make<PositionComponent>},
                                         {"Bench.SelectedComponent", &make<SelectedComponent>},
                                         {"Bench.DirtyComponent", &make<DirtyComponent>}}},
                       [] { return std::unique_ptr<ecs::Entity>(new BenchEntity); }) {}
};

// Runs body a few times, then the measured loop, and reports allocations per iteration.
template <class Body>
void measure(benchmark::State& state, Body&& body) {
    // These runs come before the first count, so growth during them is left out of the figure. The
    // body is repeated on the same context and must therefore leave it ready for another run.
    for (int i = 0; i < 16; ++i) {
        body();
    }
    const std::uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        body();
    }
    // The count is read before the counter is stored, since adding to state.counters can itself
    // allocate. With 500 allocations over 1,000 iterations the result is 0.5.
    const std::uint64_t allocations = bench::allocationCount() - before;
    state.counters["allocs_per_iter"] = benchmark::Counter(static_cast<double>(allocations) /
                                                           static_cast<double>(state.iterations()));
}

// The entity gets no component, so it does not match the group, which is there just to be present
// while entities come and go.
void EntityCreateDestroy(benchmark::State& state) {
    BenchContext context;
    context.GetGroup(ecs::Matcher::AllOf({Position}));
    measure(state, [&] {
        BenchEntity* e = context.CreateEntity();
        benchmark::DoNotOptimize(e);
        e->Destroy();
    });
}
BENCHMARK(EntityCreateDestroy);

void ValueComponentAddReplaceRemove(benchmark::State& state) {
    BenchContext context;
    ecs::Group& group = context.GetGroup(ecs::Matcher::AllOf({Position}));
    // Declared after the context, the collector is destroyed before it and so before the group it
    // watches.
    ecs::Collector collector(group, ecs::GroupEvent::Added);
    BenchEntity* e = context.CreateEntity();
    // Each run ends with Position removed and the collector emptied, so the next one can add the
    // component again and starts with nothing collected.
    measure(state, [&] {
        e->AddPosition(1, 2);
        e->ReplacePosition(3, 4);
        e->RemoveComponent(Position);
        collector.ClearCollectedEntities();
    });
}
BENCHMARK(ValueComponentAddReplaceRemove);

// The flag ends each run cleared, so both calls change the entity and neither takes the early
// return in setFlag.
void FlagSetClear(benchmark::State& state) {
    BenchContext context;
    context.GetGroup(ecs::Matcher::AllOf({Selected}));
    BenchEntity* e = context.CreateEntity();
    measure(state, [&] {
        e->setFlag(Selected, true);
        e->setFlag(Selected, false);
    });
}
BENCHMARK(FlagSetClear);

void GroupEnumeration(benchmark::State& state) {
    BenchContext context;
    ecs::Group& group = context.GetGroup(ecs::Matcher::AllOf({Position}));
    for (int i = 0; i < state.range(0); ++i) {
        context.CreateEntity()->AddPosition(static_cast<float>(i), 0);
    }
    // The sum gives the reads of x a visible use; without it the compiler could drop the loop.
    measure(state, [&] {
        float sum = 0;
        for (ecs::Entity* e : group) {
            sum += static_cast<BenchEntity*>(e)->position()->x;
        }
        benchmark::DoNotOptimize(sum);
    });
    // With 1,000 entities, 50 iterations count as 50,000 items, which lets the library report
    // entities per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(GroupEnumeration)->Arg(1000);

// The using declaration keeps the inherited Execute() callable: the override that takes a vector
// would otherwise hide it, and the benchmark calls the one without arguments.
class MoveSystem : public ecs::ReactiveSystem<BenchEntity> {
public:
    explicit MoveSystem(ecs::Context& context) : ReactiveSystem(context) {}
    using ReactiveSystem::Execute;
    float total = 0;

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override {
        return std::make_unique<ecs::Collector>(context.GetGroup(ecs::Matcher::AllOf({Position})),
                                                ecs::GroupEvent::Added);
    }
    // Execute reads position() without a null check, so entities lacking the component are
    // filtered out first.
    bool Filter(BenchEntity& e) override { return e.HasComponent(Position); }
    void Execute(std::vector<BenchEntity*>& entities) override {
        for (BenchEntity* e : entities) {
            total += e->position()->x;
        }
    }
};

void ReactiveSystemCollectsN(benchmark::State& state) {
    BenchContext context;
    MoveSystem system(context);
    // The system is activated before the entities get their first Position; the warm-up runs
    // absorb whatever that leaves waiting.
    system.Activate();
    std::vector<BenchEntity*> entities;
    for (int i = 0; i < state.range(0); ++i) {
        entities.push_back(context.CreateEntity());
        entities.back()->AddPosition(0, 0);
    }
    measure(state, [&] {
        for (BenchEntity* e : entities) {
            e->ReplacePosition(1, 1);
        }
        system.Execute();
    });
    benchmark::DoNotOptimize(system.total);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ReactiveSystemCollectsN)->Arg(1000);

// Marks N entities, then removes the mark from each through a copied buffer, as the generated
// cleanup systems do at the end of every frame.
void CleanupPass(benchmark::State& state) {
    BenchContext context;
    ecs::Group& dirty = context.GetGroup(ecs::Matcher::AllOf({Dirty}));
    std::vector<BenchEntity*> entities;
    for (int i = 0; i < state.range(0); ++i) {
        entities.push_back(context.CreateEntity());
    }
    // The buffer lives outside the measured body, so its capacity carries over from one run to the
    // next.
    std::vector<BenchEntity*> buffer;
    measure(state, [&] {
        for (BenchEntity* e : entities) {
            e->setFlag(Dirty, true);
        }
        // Removing Dirty takes an entity out of this group, so the removal loop walks a copy
        // rather than the group it is changing.
        dirty.GetEntities(buffer);
        for (BenchEntity* e : buffer) {
            e->RemoveComponent(Dirty);
        }
    });
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(CleanupPass)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
