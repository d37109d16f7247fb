#include "src/core/app/game_core.h"

#include "engine/runtime/application.h"
#include "generated/contexts.h"
#include "src/core/app_events.h"
#include "src/core/configs/configs_catalogs_manager.h"

namespace Core {

void GameCore::Awake() {
    // The group constructors read configs, so the catalogues come first.
    Configs::ConfigsCatalogsManager::LoadCatalogs();
    engine::Application::targetFrameRate(TargetFrameRate);
    _contexts = &Contexts::sharedInstance();
    _gameCoreSystems = std::make_unique<GameCoreSystems>(*_contexts);
}

// A failed set-up leaves no pipeline; the frames then do nothing rather than fail again each time.
void GameCore::Start() {
    if (_gameCoreSystems) {
        _gameCoreSystems->Initialize();
    }
}

void GameCore::Update() {
    if (!_gameCoreSystems) {
        return;
    }
    _gameCoreSystems->Execute();
    _gameCoreSystems->Cleanup();
}

void GameCore::OnDestroy() {
    if (_gameCoreSystems) {
        _gameCoreSystems->TearDown();
    }
}

void GameCore::OnApplicationFocus(bool hasFocus) {
    AppEvents::AppFocus.Raise(hasFocus);
}

void GameCore::OnApplicationPause(bool pauseStatus) {
    AppEvents::AppPause.Raise(pauseStatus);
}

}  // namespace Core
