#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_loader.h"
#include "generated/cleanup_systems.h"
#include "play_fixture.h"
#include "src/core/configs/play_help_config.h"
#include "src/levels/level_reading.h"
#include "src/levels/level_solver.h"
#include "src/play/blocked_move_system.h"
#include "src/play/play_systems.h"

// A shipped level played with the pointer, with the play group after the gameplay group as in
// the game, and the Input cleanup that ends each button request with its frame.
class LevelPlayFixture : public PlayFixture {
protected:
    LevelPlayFixture() {
        play = std::make_unique<Core::Play::PlaySystems>(contexts);
        inputCleanup = std::make_unique<InputCleanupSystems>(contexts);
        play->Initialize();
    }

    // Loads and assembles a level file in place of the one before (whose pieces go as a level
    // load takes them); false when it is missing.
    bool Load(const std::string& path) {
        if (schema != nullptr) {
            for (ecs::Entity* e :
                 contexts.game.GetGroup(GameMatcher::GameLevelCleanup()).GetEntities()) {
                e->Destroy();
            }
            scene.DestroyPending();
            WinConditionSystem::completeCount = 0;
            shapes.clear();
        }
        const engine::SceneObject* prefab = engine::Prefabs::Load(path);
        if (prefab == nullptr) {
            return false;
        }
        engine::SceneObject& copy = scene.Instantiate(*prefab);
        schema = copy.GetBehaviour<Core::GameLevels::LevelSchema>();
        if (schema == nullptr) {
            return false;
        }
        schema->Init(contexts.game.CreateEntity());
        std::string fault;
        if (!Core::GameLevels::ReadLevel(*schema, reading, fault)) {
            return false;
        }
        for (ecs::Entity* e : contexts.game.GetGroup(GameMatcher::Shape())) {
            shapes.push_back(static_cast<GameEntity*>(e));
        }
        Frame();
        return true;
    }

    // One frame of the game's order: gameplay, play, events, cleanups.
    void Frame() {
        engine::Time::BeginFrame(PlayFixture::Frame,
                                 engine::Time::realtimeSinceStartup() + PlayFixture::Frame);
        scene.StartBehaviours();
        systems->Execute();
        play->Execute();
        events->Execute();
        cleanup->Execute();
        inputCleanup->Cleanup();
        scene.UpdateBehaviours();
        scene.DestroyPending();
        engine::InputFeed::BeginFrame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    void PressAt(glm::vec3 world) {
        engine::InputFeed::MouseMove(ScreenOf(world));
        engine::InputFeed::MouseButton(0, true);
        Frame();
    }
    void ReleaseAt(glm::vec3 world) {
        engine::InputFeed::MouseMove(ScreenOf(world));
        engine::InputFeed::MouseButton(0, false);
        Frame();
    }
    // A person's move: press on the shape, release on the joint; then the frames until every
    // shape is at rest.
    void Move(GameEntity* shape, int joint) {
        PressAt(shape->transform()->value->position());
        ReleaseAt(JointPosition(joint));
        Rest();
    }
    void Rest() {
        for (int i = 0; i < 600 && contexts.game.GetGroup(GameMatcher::TargetSet()).count() > 0;
             ++i) {
            Frame();
        }
    }
    // A tap on a button whose request is `flag` (an Input flag setter), then one frame.
    template <class SetFlag>
    void Tap(SetFlag setFlag) {
        setFlag(*contexts.input.CreateEntity());
        Frame();
    }
    void Undo() {
        Tap([](InputEntity& e) { e.isButtonUndoMove(true); });
    }

    glm::vec3 JointPosition(int joint) const {
        return reading.joints[static_cast<std::size_t>(joint)]->transform().position();
    }
    int JointOf(const GameEntity* shape) const {
        const RailJoint* at = shape->currentRailJoint()->currentRailJoint;
        for (std::size_t j = 0; j < reading.joints.size(); ++j) {
            if (reading.joints[j] == at) {
                return static_cast<int>(j);
            }
        }
        return -1;
    }

    // The solver's fewest moves from where the shapes stand, in the order of `shapes`.
    Core::GameLevels::LevelSolver::Result SolveHere() {
        solverGraph = reading.graph;
        solverGraph.shapes.clear();
        for (const GameEntity* shape : shapes) {
            int kind = 0;
            for (std::size_t t = 0; t < reading.templates.size(); ++t) {
                if (reading.templates[t] == shape->shapeReference()->shapeRef) {
                    kind = static_cast<int>(t);
                }
            }
            solverGraph.shapes.push_back({kind, JointOf(shape)});
        }
        Core::GameLevels::LevelSolver solver(solverGraph);
        return solver.Solve();
    }

    // Requests of the soft blocked sound so far.
    int BlockedSounds() {
        return Sounds(Core::Configs::ConfigsCatalogsManager::GetConfig<PlayHelpConfig>()->blocked,
                      Core::Play::BlockedMoveSystem::Volume, Core::Play::BlockedMoveSystem::Pitch);
    }

    const Core::Play::LevelPlayComponent* Play() const { return currentLevel->levelPlay(); }

    Core::GameLevels::LevelSchema* schema = nullptr;
    Core::GameLevels::LevelReading reading;
    Core::GameLevels::LevelGraph solverGraph;
    std::vector<GameEntity*> shapes;
    std::unique_ptr<Core::Play::PlaySystems> play;
    std::unique_ptr<InputCleanupSystems> inputCleanup;
};
