#pragma once

#include <vector>

#include "ecs/matcher.h"
#include "ecs/reactive_system.h"
#include "ecs/systems.h"
#include "generated/feature.h"
#include "generated/game_entity.h"
#include "generated/input_entity.h"
#include "generated/state_entity.h"

class GameContext;
class InputContext;
class StateContext;

namespace Core::Input {

class Joystick;

// The joystick's group. This game builds it empty: the puzzle uses no joystick. A game that
// wants one adds the systems below to it.
class JoystickSystems final : public Feature {
public:
    JoystickSystems() : Feature("JoystickSystems") {}
};

// Finds the first active Joystick when built and makes the joystick entity; on initialise,
// copies the joystick's settings and parts onto it, links the behaviour and registers it for
// what it shows. A joystick without both of its parts is refused with a warning.
class JoystickInitializeSystem final : public ecs::IInitializeSystem {
public:
    explicit JoystickInitializeSystem(GameContext& gameContext);
    void Initialize() override;

private:
    GameContext& gameContext_;
    Joystick* joystick_ = nullptr;
};

// Touches are taken from the moment the game state first begins.
class JoystickActivateOnGameStartReactSystem final : public ecs::ReactiveSystem<StateEntity> {
public:
    JoystickActivateOnGameStartReactSystem(StateContext& stateContext, GameContext& gameContext);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(StateEntity&) override { return true; }
    void Execute(std::vector<StateEntity*>& entities) override;

private:
    GameContext& gameContext_;
};

// The frame of the three touch systems: each reacts to a touch entity of the Input context in
// one phase (TouchPhase 0 down, 1 moving, 3 up) and acts on the Game context's joystick entity.
// Trigger: the component given, added. Filter: the entity has TouchPhase in the phase.
class JoystickTouchReactSystem : public ecs::ReactiveSystem<InputEntity> {
protected:
    JoystickTouchReactSystem(InputContext& inputContext, GameContext& gameContext,
                             const ecs::Matcher& trigger, int phase);
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) final;
    bool Filter(InputEntity& entity) override;

    GameContext& gameContext_;

private:
    ecs::Matcher trigger_;
    int phase_;
};

// A touch going down (TouchPhase added, with TouchDownPosition) shows the joystick with its
// background under the finger.
class JoystickTouchBeganReactSystem final : public JoystickTouchReactSystem {
public:
    JoystickTouchBeganReactSystem(InputContext& inputContext, GameContext& gameContext);

protected:
    bool Filter(InputEntity& entity) override;
    void Execute(std::vector<InputEntity*>& entities) override;
};

// A moving finger (TouchMovePosition added) sets the input (radius units, clamped to 1, zero
// inside the dead zone) and the handle within the background; in the dynamic kind a finger
// beyond the threshold drags the background along.
class JoystickTouchMovedReactSystem final : public JoystickTouchReactSystem {
public:
    JoystickTouchMovedReactSystem(InputContext& inputContext, GameContext& gameContext);

protected:
    void Execute(std::vector<InputEntity*>& entities) override;
};

// A touch going up (TouchPhase added) hides the joystick and zeroes the input, active or not.
class JoystickTouchEndedReactSystem final : public JoystickTouchReactSystem {
public:
    JoystickTouchEndedReactSystem(InputContext& inputContext, GameContext& gameContext);

protected:
    void Execute(std::vector<InputEntity*>& entities) override;
};

// Publishes the axes (snapped where asked) and the direction whenever the input changes.
class JoystickRefreshAxisSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit JoystickRefreshAxisSystem(GameContext& gameContext);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;
};

}  // namespace Core::Input
