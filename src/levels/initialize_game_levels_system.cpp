/*
 * Prepares the order in which levels are played. The constructor makes the entity that Initialize
 * later hangs the rule on, so it has to come first. Initialize builds the rule over the configured
 * list, tries each entry, tells the rule which ones to skip, and only then puts the rule on the
 * entity, so readers of the component meet it with its gaps already known.
 */
#include "src/levels/initialize_game_levels_system.h"

#include <string>

#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "generated/contexts.h"
#include "src/core/configs/configs_catalogs_manager.h"
#include "src/core/configs/game_levels_config.h"
#include "src/levels/level_templates.h"
#include "src/levels/random_looped_chain_game_levels_load_rule.h"

namespace Core::GameLevels {

InitializeGameLevelsSystem::InitializeGameLevelsSystem(GameContext& gameContext)
    : _gameContext(gameContext) {
    _gameContext.isStaticCurrentGameLevel(true);
}

// Defaulted here, where the rule's full type is included: the unique_ptr cannot delete the type
// that the header only declares.
InitializeGameLevelsSystem::~InitializeGameLevelsSystem() = default;

void InitializeGameLevelsSystem::Initialize() {
    const auto& gameLevels =
        Configs::ConfigsCatalogsManager::GetConfig<GameLevelsConfig>()->GameLevels();
    rule_ = std::make_unique<Services::GameLevelsLoadRule::RandomLoopedChainGameLevelsLoadRule>(
        gameLevels);
    PassOverRefusedLevels(gameLevels);
    _gameContext.currentGameLevelEntity()->AddGameLevelsLoadRule(rule_.get());
}

void InitializeGameLevelsSystem::PassOverRefusedLevels(const std::vector<GameLevel>& gameLevels) {
    // Every level is tried once here (a load is cached, so building it later costs no second
    // read), and the refused ones are told together, in one line, instead of at each build.
    std::vector<std::int32_t> refused;
    std::string named;
    for (std::size_t i = 0; i < gameLevels.size(); ++i) {
        std::string fault;
        if (!LevelTemplates::CanBuild(gameLevels[i], fault)) {
            // The rule gets the index counted from 0, while the message counts from 1: entry 0 is
            // told as level 1.
            refused.push_back(static_cast<std::int32_t>(i));
            named += (named.empty() ? "" : "; ") + std::to_string(i + 1) + " " +
                     LevelTemplates::Describe(gameLevels[i].levelSchema) + ": " + fault;
        }
    }
    if (refused.empty()) {
        return;
    }
    // With every level refused the rule would have nothing left to choose, so this case returns
    // before PassOver.
    if (refused.size() == gameLevels.size()) {
        engine::Log::Error("No level of the list can be built, so the game stops. Refused: " +
                           named);
        engine::Application::Quit(kExitNoLevel);
        return;
    }
    engine::Log::Error("Levels refused, passed over in play (" + std::to_string(refused.size()) +
                       " of " + std::to_string(gameLevels.size()) + "): " + named);
    rule_->PassOver(refused);
}

}  // namespace Core::GameLevels
