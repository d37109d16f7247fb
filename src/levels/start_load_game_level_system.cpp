#include "src/levels/start_load_game_level_system.h"

#include "generated/contexts.h"

namespace Core::GameLevels {

StartLoadGameLevelSystem::StartLoadGameLevelSystem(GameContext& gameContext,
                                                   LevelContext& levelContext)
    : _levelContexts(levelContext),
      _loadLevelGroup(levelContext.GetGroup(LevelMatcher::LoadNextGameLevel())),
      _levelCleanupGroup(gameContext.GetGroup(GameMatcher::GameLevelCleanup())) {}

void StartLoadGameLevelSystem::Execute() {
    if (_loadLevelGroup.count() == 0) {
        return;
    }
    _levelCleanupGroup.GetEntities(cleanup_);
    for (GameEntity* entity : cleanup_) {
        // A scene object going down may take another piece's entity with it.
        if (entity->isEnabled()) {
            entity->Destroy();
        }
    }
    cleanup_.clear();
    // One build answers every request of this frame: the level to build depends only on the
    // player's progress, so a second build would only make a second copy of the same level.
    _levelContexts.CreateEntity()->eventCleanUpGameLevelCompleted(true);
    _loadLevelGroup.GetEntities(requests_);
    for (LevelEntity* request : requests_) {
        request->Destroy();
    }
    requests_.clear();
}

}  // namespace Core::GameLevels
