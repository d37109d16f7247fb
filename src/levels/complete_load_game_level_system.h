#pragma once

#include <string>
#include <vector>

#include "ecs/systems.h"

class GameContext;
class LevelContext;
class LevelEntity;
namespace ecs {
class Group;
}

namespace Core::GameLevels {

class LevelSchema;

// Builds the level the player's progress points to, one frame after the old level was taken
// down (so the new level's scene-wide search for finishes finds only its own): a copy of the
// template at the scene root, named exactly like the template, that assembles itself.
//
// A level that cannot be played as authored is refused with one error naming the level and the
// fault, and no level is built; the request is used up either way, so a bad level does not fail
// again every frame.
class CompleteLoadGameLevelSystem final : public ecs::IExecuteSystem {
public:
    CompleteLoadGameLevelSystem(GameContext& gameContext, LevelContext& levelContext);

    void Execute() override;

    // The level built last, or null (none yet, or it was refused).
    LevelSchema* builtLevel() const { return built_; }

private:
    void Build();

    GameContext& _gameContext;
    ecs::Group&
        _cleanUpGameLevelCompletedEventGroup;  // Level entities with CleanUpGameLevelCompleted
    std::vector<LevelEntity*> events_;
    LevelSchema* built_ = nullptr;
};

}  // namespace Core::GameLevels
