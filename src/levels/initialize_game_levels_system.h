#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ecs/systems.h"

class GameContext;

namespace Services::GameLevelsLoadRule {
class RandomLoopedChainGameLevelsLoadRule;
}

namespace Core::GameLevels {

struct GameLevel;

// Building it creates the unique current-game-level entity. Its initialise step builds the
// level order rule over the configured level list and puts it on that entity. The system owns
// the rule; the component only points at it.
//
// The initialise step also tries every level of the list: the ones the game cannot build are
// named together in one error line and the rule passes over them, so no index leaves the player
// on an empty board. When no level can be built the game stops with exit code 1.
class InitializeGameLevelsSystem final : public ecs::IInitializeSystem {
public:
    explicit InitializeGameLevelsSystem(GameContext& gameContext);
    ~InitializeGameLevelsSystem() override;

    void Initialize() override;

    // The program's exit code when no level of the list can be built: a failure at run time.
    static constexpr int kExitNoLevel = 1;

private:
    void PassOverRefusedLevels(const std::vector<GameLevel>& gameLevels);

    GameContext& _gameContext;
    std::unique_ptr<Services::GameLevelsLoadRule::RandomLoopedChainGameLevelsLoadRule> rule_;
};

}  // namespace Core::GameLevels
