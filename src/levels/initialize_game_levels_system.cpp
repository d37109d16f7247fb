#include "src/levels/initialize_game_levels_system.h"

#include "generated/contexts.h"
#include "src/core/configs/configs_catalogs_manager.h"
#include "src/core/configs/game_levels_config.h"
#include "src/levels/random_looped_chain_game_levels_load_rule.h"

namespace Core::GameLevels {

InitializeGameLevelsSystem::InitializeGameLevelsSystem(GameContext& gameContext)
    : _gameContext(gameContext) {
    _gameContext.isStaticCurrentGameLevel(true);
}

InitializeGameLevelsSystem::~InitializeGameLevelsSystem() = default;

void InitializeGameLevelsSystem::Initialize() {
    const auto& gameLevels =
        Configs::ConfigsCatalogsManager::GetConfig<GameLevelsConfig>()->GameLevels();
    rule_ = std::make_unique<Services::GameLevelsLoadRule::RandomLoopedChainGameLevelsLoadRule>(
        gameLevels);
    _gameContext.currentGameLevelEntity()->AddGameLevelsLoadRule(rule_.get());
}

}  // namespace Core::GameLevels
