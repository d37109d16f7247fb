#pragma once

#include <vector>

#include "ecs/systems.h"

class GameContext;
class GameEntity;
class LevelContext;
class LevelEntity;
namespace ecs {
class Group;
}

namespace Core::GameLevels {

// Serves level load requests: takes the whole current level down (every entity marked for
// level cleanup, and through the scene links their scene objects) and asks for the build on the
// next frame. Several requests in one frame make one cleanup and one build.
class StartLoadGameLevelSystem final : public ecs::IExecuteSystem {
public:
    StartLoadGameLevelSystem(GameContext& gameContext, LevelContext& levelContext);

    void Execute() override;

private:
    LevelContext& _levelContexts;
    ecs::Group& _loadLevelGroup;     // Level entities with LoadNextGameLevel
    ecs::Group& _levelCleanupGroup;  // Game entities with GameLevelCleanup
    std::vector<LevelEntity*> requests_;
    std::vector<GameEntity*> cleanup_;
};

}  // namespace Core::GameLevels
