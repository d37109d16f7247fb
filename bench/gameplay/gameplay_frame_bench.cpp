// One frame of the gameplay group, with the game's event and cleanup groups after it, while
// every shape of a level travels along its rail. Reports heap allocations per frame, which
// should be zero once the level runs.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/entities/allocation_counter.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "engine/scene/engine_behaviours.h"
#include "engine/scene/scene.h"
#include "generated/cleanup_systems.h"
#include "generated/contexts.h"
#include "generated/event_systems.h"
#include "src/gameplay/game_systems.h"
#include "src/gameplay/level_schema.h"
#include "src/gameplay/rail_joint.h"
#include "src/gameplay/register_behaviours.h"
#include "src/gameplay/shape.h"

namespace {

// `shapes` lanes, each a long rail between two joints; one shape on each lane.
struct TravellingLevel {
    // Registration comes before any AddBehaviour call, and the scene is made current before
    // objects are created in it. The systems are built and initialised on empty contexts, so the
    // game, level and shape entities made further down reach them as changes to groups they
    // already know.
    explicit TravellingLevel(int shapes) {
        engine::RegisterEngineBehaviours(engine::BehaviourRegistry::instance());
        RegisterGameplayBehaviours(engine::BehaviourRegistry::instance());
        engine::Scene::SetCurrent(&scene);
        engine::Time::Reset();
        // Quiet: the lookups of configs that a bare benchmark does not load say so once.
        engine::Log::SetOutput(nullptr);
        systems = std::make_unique<GameSystems>(contexts, nullptr);
        events = std::make_unique<GameEventSystems>(contexts);
        cleanup = std::make_unique<GameCleanupSystems>(contexts);
        systems->Initialize();
        GameEntity* game = contexts.game.CreateEntity();
        game->isStaticCurrentGame(true);
        game->isGameStarted(true);
        contexts.game.CreateEntity()->isStaticCurrentGameLevel(true);

        auto& schema = scene.CreateObject("Level").AddBehaviour<Core::GameLevels::LevelSchema>();
        engine::SceneObject& templates = scene.CreateObject("Templates", &schema.transform());
        // The shapes created below hang under this switched-off parent, so they are inactive in
        // the hierarchy. The shapes that travel are read back from the Shape group after Init.
        templates.SetActive(false);
        for (int i = 0; i < shapes; ++i) {
            // Lanes lie two units apart in z and run a thousand units in x: lane 3 goes from
            // (-500, 0, 6) to (500, 0, 6).
            const float z = static_cast<float>(i) * 2.0f;
            auto& from = scene.CreateObject("From " + std::to_string(i), &schema.transform());
            from.transform().position({-500.0f, 0.0f, z});
            auto& to = scene.CreateObject("To " + std::to_string(i), &schema.transform());
            to.transform().position({500.0f, 0.0f, z});
            RailJoint& a = from.AddBehaviour<RailJoint>();
            RailJoint& b = to.AddBehaviour<RailJoint>();
            Shape& shape = scene.CreateObject("Shape " + std::to_string(i), &templates.transform())
                               .AddBehaviour<Shape>();
            // The two entries mirror each other: the first joint holds the shape and names the
            // second as its neighbour, and the second starts without a shape and names the first.
            schema.railJointParams.push_back({&a, &shape, false, nullptr, {&b}});
            schema.railJointParams.push_back({&b, nullptr, false, nullptr, {&a}});
            lanes.push_back({&a, &b});
        }
        schema.Init(contexts.game.CreateEntity());
        // SendAll pairs shapesOnLevel[i] with lanes[i], so this relies on the group listing the
        // shapes in the order their lanes were built.
        for (ecs::Entity* e : contexts.game.GetGroup(GameMatcher::Shape())) {
            shapesOnLevel.push_back(static_cast<GameEntity*>(e));
        }
        SendAll();
    }
    // The three system sets were built on the contexts, so they go before the contexts are reset.
    // The scene is emptied while it is still the current one, and the log gets its output back
    // last.
    ~TravellingLevel() {
        systems.reset();
        events.reset();
        cleanup.reset();
        contexts.Reset();
        scene.Clear();
        engine::Scene::SetCurrent(nullptr);
        engine::Log::SetOutput(stderr);
    }

    // Every standing shape sets off for the other end of its lane.
    void SendAll() {
        for (std::size_t i = 0; i < shapesOnLevel.size(); ++i) {
            GameEntity* shape = shapesOnLevel[i];
            if (shape->isTargetSet()) {
                continue;
            }
            // The target is whichever end the shape is not standing on, so successive calls send
            // it back and forth: from first to second, then from second to first.
            RailJoint* at = shape->currentRailJoint()->currentRailJoint;
            RailJoint* other = at == lanes[i].first ? lanes[i].second : lanes[i].first;
            shape->ReplacePreviousRailJoint(at);
            at->entity()->isTaken(false);
            // The location is replaced before the flag goes up, so an entity with TargetSet
            // already has its new destination.
            shape->ReplaceTargetLocation(other);
            shape->isTargetSet(true);
        }
    }

    void Frame() {
        // Each frame advances both clocks by a fixed sixtieth of a second, whatever the real time
        // spent, so the simulated travel does not depend on the machine's speed.
        engine::Time::BeginFrame(1.0f / 60.0f, engine::Time::realtimeSinceStartup() + 1.0 / 60.0);
        systems->Execute();
        events->Execute();
        cleanup->Execute();
        // A count below the number of shapes means at least one has lost its target: with 15 of 16
        // flagged, SendAll skips the 15 and restarts the other, which the systems see on the next
        // frame.
        if (contexts.game.GetGroup(GameMatcher::TargetSet()).count() <
            static_cast<int>(shapesOnLevel.size())) {
            SendAll();
        }
    }

    engine::Scene scene;
    Contexts contexts;
    std::unique_ptr<GameSystems> systems;
    std::unique_ptr<GameEventSystems> events;
    std::unique_ptr<GameCleanupSystems> cleanup;
    std::vector<std::pair<RailJoint*, RailJoint*>> lanes;
    std::vector<GameEntity*> shapesOnLevel;
};

void BM_GameplayFrameWhileShapesTravel(benchmark::State& state) {
    TravellingLevel level(static_cast<int>(state.range(0)));
    for (int i = 0; i < 10; ++i) {
        level.Frame();  // warm the buffers
    }
    // Read after the warm-up, so set-up and the first ten frames stay out of the figure.
    const std::uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        level.Frame();
    }
    // A plain counter is not averaged by the library, hence the division here: 30 allocations over
    // 1000 frames would show as 0.03.
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::allocationCount() - before) /
                           static_cast<double>(state.iterations()));
    state.counters["shapes"] = static_cast<double>(state.range(0));
}

BENCHMARK(BM_GameplayFrameWhileShapesTravel)->Arg(4)->Arg(16)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
