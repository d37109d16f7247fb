#pragma once

#include "generated/feature.h"

class GameContext;
class LevelContext;

namespace Core::GameLevels {

class CompleteLoadGameLevelSystem;

// The current-game-level entity, the level order rule, and level loads. The build runs before
// the cleanup in this group, so a level is always built on the frame after the old one went.
class GameLevelsSystems : public Feature {
public:
    GameLevelsSystems(GameContext& gameContext, LevelContext& levelContext);

    CompleteLoadGameLevelSystem& completeLoad() const { return *completeLoad_; }

private:
    CompleteLoadGameLevelSystem* completeLoad_ = nullptr;
};

}  // namespace Core::GameLevels
