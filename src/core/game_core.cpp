#include "src/core/game_core.h"

#include "engine/runtime/application.h"
#include "generated/contexts.h"
#include "src/core/configs/configs_catalogs_manager.h"

namespace Core {

GameCore::OnAppFocus GameCore::AppFocus;
GameCore::OnAppPause GameCore::AppPause;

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
    AppFocus.Raise(hasFocus);
}

void GameCore::OnApplicationPause(bool pauseStatus) {
    AppPause.Raise(pauseStatus);
}

}  // namespace Core
