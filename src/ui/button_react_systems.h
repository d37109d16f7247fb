#pragma once

#include <memory>
#include <vector>

#include "ecs/reactive_system.h"
#include "generated/input_entity.h"

class InputContext;
class LevelContext;
class StateContext;

namespace Core::Input {

// The reactions to button requests. Each is a reactive system on the Input context whose trigger
// is the addition of one request flag and whose filter accepts every collected entity.

// Trigger: ButtonOpenMainMenu added. Sets MainMenu for each request.
class ButtonOpenMainMenuReactSystem : public ecs::ReactiveSystem<InputEntity> {
public:
    ButtonOpenMainMenuReactSystem(InputContext& inputContext, StateContext& stateContext);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(InputEntity&) override { return true; }
    void Execute(std::vector<InputEntity*>& entities) override;

private:
    StateContext& _stateContext;
};

// Trigger: ButtonStartGame added. Sets Game for each request.
class ButtonStartGameReactSystem : public ecs::ReactiveSystem<InputEntity> {
public:
    ButtonStartGameReactSystem(InputContext& inputContext, StateContext& stateContext);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(InputEntity&) override { return true; }
    void Execute(std::vector<InputEntity*>& entities) override;

private:
    StateContext& _stateContext;
};

// Trigger: ButtonRestartGame added. Once per execution: one level load request, then Restart.
class ButtonRestartGameReactSystem : public ecs::ReactiveSystem<InputEntity> {
public:
    ButtonRestartGameReactSystem(InputContext& inputContext, StateContext& stateContext,
                                 LevelContext& levelContext);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(InputEntity&) override { return true; }
    void Execute(std::vector<InputEntity*>& entities) override;

private:
    StateContext& _stateContext;
    LevelContext& _levelContext;
};

// Trigger: ButtonCompleteGame added. Once per execution: CompleteLevel.
class ButtonCompleteGameReactSystem : public ecs::ReactiveSystem<InputEntity> {
public:
    ButtonCompleteGameReactSystem(InputContext& inputContext, StateContext& stateContext);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(InputEntity&) override { return true; }
    void Execute(std::vector<InputEntity*>& entities) override;

private:
    StateContext& _stateContext;
};

}  // namespace Core::Input
