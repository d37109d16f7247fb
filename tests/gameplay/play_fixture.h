#pragma once

#include <memory>
#include <string>

#include "engine/input/input.h"
#include "engine/runtime/screen.h"
#include "engine/runtime/time.h"
#include "engine/scene/camera.h"
#include "engine/scene/collider.h"
#include "gameplay_fixture.h"
#include "generated/cleanup_systems.h"
#include "generated/event_systems.h"
#include "src/core/configs/audio_config.h"
#include "src/core/configs/configs_catalogs_manager.h"
#include "src/gameplay/game_systems.h"

// A level being played: a camera looking straight down on a floor at y = 0, the run-wide game
// entities with GameStarted, and the gameplay group with the event and cleanup groups after it,
// run one frame of 1/60 s at a time with the pointer as a person would move it.
class PlayFixture : public GameplayFixture {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    PlayFixture() {
        try {
            Core::Configs::ConfigsCatalogsManager::LoadCatalogs();
        } catch (const std::exception&) {
        }
        engine::Time::Reset();
        engine::InputFeed::Reset();
        engine::Screen::SetSize(720, 1280);
        engine::SceneObject& camera = scene.CreateObject("Main Camera");
        camera.tag("MainCamera");
        camera.transform().position({0, 30, 0});
        camera.transform().eulerAngles({90, 0, 0});
        camera.AddBehaviour<engine::Camera>();
        engine::SceneObject& floor = scene.CreateObject("Floor");
        floor.transform().position({0, -0.5f, 0});
        floor.AddBehaviour<engine::BoxCollider>().size = {100, 1, 100};

        game = contexts.game.CreateEntity();
        game->isStaticCurrentGame(true);
        game->isGameStarted(true);
        currentLevel = contexts.game.CreateEntity();
        currentLevel->isStaticCurrentGameLevel(true);
        appState = contexts.state.CreateEntity();
        appState->isStaticAppState(true);
        // Built before any piece exists, as in the game, so their reactions see everything.
        systems = std::make_unique<GameSystems>(contexts, nullptr);
        events = std::make_unique<GameEventSystems>(contexts);
        cleanup = std::make_unique<GameCleanupSystems>(contexts);
        systems->Initialize();
    }

    void Build() { Assemble(); }

    // Shape templates of the play tests carry their collider, as level files do.
    Shape& AddPlayableShape(const std::string& name, Finish* finish,
                            const std::string& visual = "sprites/cube.png") {
        Shape& shape = AddShapeTemplate(name, finish, visual);
        shape.sceneObject().AddBehaviour<engine::SphereCollider>().radius = 0.4f;
        return shape;
    }

    void Step() {
        engine::Time::BeginFrame(Frame, engine::Time::realtimeSinceStartup() + Frame);
        // As the frame runs them: behaviours start, the pipeline runs (in the game its Update
        // is the first), the other behaviours update, destructions go last.
        scene.StartBehaviours();
        systems->Execute();
        events->Execute();
        cleanup->Execute();
        scene.UpdateBehaviours();
        scene.DestroyPending();
        engine::InputFeed::BeginFrame();
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            Step();
        }
    }

    glm::vec2 ScreenOf(glm::vec3 world) const {
        const glm::vec3 p = engine::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // Press on a world point (one frame), then release on another (the next frame).
    void Press(glm::vec3 world) {
        engine::InputFeed::MouseMove(ScreenOf(world));
        engine::InputFeed::MouseButton(0, true);
        Step();
    }
    void Release(glm::vec3 world) {
        engine::InputFeed::MouseMove(ScreenOf(world));
        engine::InputFeed::MouseButton(0, false);
        Step();
    }
    void Swipe(GameEntity* shape, glm::vec3 toward) {
        Press(shape->transform()->value->position());
        Release(toward);
    }
    // Frames until no shape travels (at most `limit`).
    void Settle(int limit = 600) {
        for (int i = 0; i < limit && contexts.game.GetGroup(GameMatcher::TargetSet()).count() > 0;
             ++i) {
            Step();
        }
    }

    // Sound requests made so far of that clip, volume and pitch.
    int Sounds(const engine::AudioClip* clip, float volume, float pitch) {
        int n = 0;
        for (ecs::Entity* entity : contexts.audio.GetGroup(AudioMatcher::RequestPlaySound())) {
            auto* e = static_cast<AudioEntity*>(entity);
            if (e->hasVolume() && e->volume()->value == volume && e->hasPitch() &&
                e->pitch()->value == pitch && e->requestPlaySound()->value == clip) {
                ++n;
            }
        }
        return n;
    }
    // The shipped clips of the gameplay sounds: "go" and "finishGood" share volume and pitch and
    // are told apart by their clip.
    const Core::Audio::AudioConfig& Clips() const {
        return *Core::Configs::ConfigsCatalogsManager::GetConfig<Core::Audio::AudioConfig>();
    }
    int GoSounds() { return Sounds(Clips().Go(), 0.85f, 0.9f); }
    int FinishGoodSounds() { return Sounds(Clips().FinishGood(), 0.85f, 0.9f); }
    int FinishBadSounds() { return Sounds(Clips().FinishBad(), 0.5f, 0.5f); }

    static RailJoint* At(GameEntity* shape) { return shape->currentRailJoint()->currentRailJoint; }
    static RailJoint* Target(GameEntity* shape) { return shape->targetLocation()->target; }

    GameEntity* game = nullptr;
    GameEntity* currentLevel = nullptr;
    StateEntity* appState = nullptr;
    std::unique_ptr<GameSystems> systems;
    std::unique_ptr<GameEventSystems> events;
    std::unique_ptr<GameCleanupSystems> cleanup;
};
