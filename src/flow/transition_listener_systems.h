#pragma once

#include <memory>
#include <vector>

#include "ecs/reactive_system.h"
#include "generated/state_entity.h"

class GameContext;
class LevelContext;
class StateContext;

namespace Core::ApplicationStates {

// The transitions that lead to others or to the GameStarted flag. Each reacts to the addition of
// one transition flag on the State context, accepts everything it collected, and does its work
// once per execution.

// Trigger: Game added. A level is being played from now on.
class StartGameTransitionListenerSystem : public ecs::ReactiveSystem<StateEntity> {
public:
    StartGameTransitionListenerSystem(GameContext& gameContext, StateContext& stateContext);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(StateEntity&) override { return true; }
    void Execute(std::vector<StateEntity*>& entities) override;

private:
    GameContext& _gameContext;
};

// Trigger: Victory added. The level is over.
class VictoryTransitionListenerSystem : public ecs::ReactiveSystem<StateEntity> {
public:
    VictoryTransitionListenerSystem(GameContext& gameContext, StateContext& stateContext);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(StateEntity&) override { return true; }
    void Execute(std::vector<StateEntity*>& entities) override;

private:
    GameContext& _gameContext;
};

// Trigger: Defeat added. The level is over.
class DefeatTransitionListenerSystem : public ecs::ReactiveSystem<StateEntity> {
public:
    DefeatTransitionListenerSystem(GameContext& gameContext, StateContext& stateContext);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(StateEntity&) override { return true; }
    void Execute(std::vector<StateEntity*>& entities) override;

private:
    GameContext& _gameContext;
};

// Trigger: Restart added. Back to the main menu in the same frame; GameStarted stays as it is.
class RestartLevelTransitionListenerSystem : public ecs::ReactiveSystem<StateEntity> {
public:
    explicit RestartLevelTransitionListenerSystem(StateContext& stateContext);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(StateEntity&) override { return true; }
    void Execute(std::vector<StateEntity*>& entities) override;

private:
    StateContext& _stateContext;
};

// Trigger: CompleteLevel added. Requests the next level, then the main menu, in the same frame.
class CompleteLevelTransitionListenerSystem : public ecs::ReactiveSystem<StateEntity> {
public:
    CompleteLevelTransitionListenerSystem(LevelContext& levelContext, StateContext& stateContext);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(StateEntity&) override { return true; }
    void Execute(std::vector<StateEntity*>& entities) override;

private:
    LevelContext& _levelContext;
    StateContext& _stateContext;
};

}  // namespace Core::ApplicationStates
