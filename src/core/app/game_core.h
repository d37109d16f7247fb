#pragma once

#include <memory>

#include "engine/scene/behaviour.h"
#include "src/core/app/game_core_systems.h"

class Contexts;

namespace Core {

// The one behaviour that drives the game. Creating its scene object loads the configuration
// catalogues, fixes the frame rate, takes the shared contexts and builds the pipeline; the first
// frame initialises the pipeline, every frame executes and then cleans it up, and destroying the
// object tears it down. Game logic runs nowhere else. The application's focus and pause go out
// as AppEvents (src/core/app_events.h).
class GameCore : public engine::Behaviour {
public:
    static constexpr int TargetFrameRate = 60;

    GameCoreSystems* gameCoreSystems() const { return _gameCoreSystems.get(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool pauseStatus) override;

private:
    Contexts* _contexts = nullptr;
    std::unique_ptr<GameCoreSystems> _gameCoreSystems;
};

}  // namespace Core
