#pragma once

#include <memory>
#include <vector>

#include "ecs/reactive_system.h"
#include "generated/feature.h"
#include "generated/input_entity.h"
#include "generated/state_entity.h"

class Contexts;
class GameContext;
class InputContext;
class LevelContext;
class StateContext;

namespace Core::GameLevels {

// Playing a level again from the level select.
//
// The player's level index is how far they have got; it only grows. A level of the list before
// it can be played again: the current-game-level entity then holds `GameLevelReplay` with that
// level's list position, and the level build asks the order rule for that position instead of
// the player's index (inside the list the rule answers a position with its own level). A won
// replay leaves the index where it was, and Next goes on to the following level of the list
// while that one is still behind the player's index; at the index the replay ends and play goes
// on where the player had got to.
class LevelSelectSystems : public Feature {
public:
    explicit LevelSelectSystems(Contexts& contexts);
};

// The levels the player has reached: the list positions 0 up to the player's index, all of the
// list once the index is past its end. 0 without a record.
int ReachedLevelCount(GameContext& game, int listLength);

// The list position being played again, or -1 when the level built is the player's own.
int ReplayedLevelPosition(GameContext& game);

// The level index a build asks the order rule for: the replayed position, else the player's.
int LevelIndexToBuild(GameContext& game, int playerIndex);

// Trigger: ButtonPlayLevel added (Input context). The last press of the frame counts: a reached
// level is loaded and played (a replay before the player's index, the player's own level at
// it); a level not reached is refused with a warning.
class ButtonPlayLevelReactSystem : public ecs::ReactiveSystem<InputEntity> {
public:
    ButtonPlayLevelReactSystem(InputContext& inputContext, GameContext& gameContext,
                               LevelContext& levelContext, StateContext& stateContext);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(InputEntity& entity) override;
    void Execute(std::vector<InputEntity*>& entities) override;

private:
    GameContext& _gameContext;
    LevelContext& _levelContext;
    StateContext& _stateContext;
};

// Trigger: CompleteLevel added (State context). After a won replay, the level that comes next is
// the list's following one while it is behind the player's index; otherwise the replay ends.
class ReplayCompleteLevelTransitionListenerSystem : public ecs::ReactiveSystem<StateEntity> {
public:
    ReplayCompleteLevelTransitionListenerSystem(GameContext& gameContext,
                                                StateContext& stateContext);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(StateEntity&) override { return true; }
    void Execute(std::vector<StateEntity*>& entities) override;

private:
    GameContext& _gameContext;
};

}  // namespace Core::GameLevels
