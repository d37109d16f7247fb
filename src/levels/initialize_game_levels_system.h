#pragma once

#include <memory>

#include "ecs/systems.h"

class GameContext;

namespace Services::GameLevelsLoadRule {
class RandomLoopedChainGameLevelsLoadRule;
}

namespace Core::GameLevels {

// Building it creates the unique current-game-level entity. Its initialise step builds the
// level order rule over the configured level list and puts it on that entity. The system owns
// the rule; the component only points at it.
class InitializeGameLevelsSystem final : public ecs::IInitializeSystem {
public:
    explicit InitializeGameLevelsSystem(GameContext& gameContext);
    ~InitializeGameLevelsSystem() override;

    void Initialize() override;

private:
    GameContext& _gameContext;
    std::unique_ptr<Services::GameLevelsLoadRule::RandomLoopedChainGameLevelsLoadRule> rule_;
};

}  // namespace Core::GameLevels
