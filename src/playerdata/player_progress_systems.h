#pragma once

#include <memory>
#include <vector>

#include "ecs/reactive_system.h"
#include "generated/game_entity.h"
#include "generated/state_entity.h"

class GameContext;
class StateContext;

namespace Core::PlayerData {

// How play changes the player record. Each system reacts to the addition of one flag, accepts
// everything it collected and works once per execution on the current-player-data entity.
// Times are real time since start, in whole seconds (truncated toward zero).

// Trigger: GameStarted added (Game context). Counts the level start, notes its time, saves.
class StartPlayGameLevelReactSystem : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit StartPlayGameLevelReactSystem(GameContext& context);

    // The level-start count wraps to 0 here rather than reaching 2147483646.
    static constexpr int kLastCountBeforeWrap = 0x7FFFFFFD;

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(GameEntity&) override { return true; }
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    GameContext& _gameContext;
};

// Trigger: Victory added (State context). Advances the level index (not for a level played again
// from the level select, which lies behind it), measures the attempt, saves.
class PlayerWonTheGameReactSystem : public ecs::ReactiveSystem<StateEntity> {
public:
    PlayerWonTheGameReactSystem(GameContext& gameContext, StateContext& stateContext);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(StateEntity&) override { return true; }
    void Execute(std::vector<StateEntity*>& entities) override;

private:
    GameContext& _gameContext;
};

// Trigger: Defeat added. Measures the attempt; nothing stored changes, so no save.
class PlayerFailedTheGameLevelReactSystem : public ecs::ReactiveSystem<StateEntity> {
public:
    PlayerFailedTheGameLevelReactSystem(GameContext& gameContext, StateContext& stateContext);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(StateEntity&) override { return true; }
    void Execute(std::vector<StateEntity*>& entities) override;

private:
    GameContext& _gameContext;
};

// Trigger: Restart added. Re-announces the unchanged level index to its listeners and measures
// the abandoned attempt; no save.
class PlayerRestartCurrentGameLevelReactSystem : public ecs::ReactiveSystem<StateEntity> {
public:
    PlayerRestartCurrentGameLevelReactSystem(GameContext& gameContext, StateContext& stateContext);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(StateEntity&) override { return true; }
    void Execute(std::vector<StateEntity*>& entities) override;

private:
    GameContext& _gameContext;
};

}  // namespace Core::PlayerData
