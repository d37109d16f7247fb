#pragma once

#include <memory>
#include <vector>

#include "ecs/reactive_system.h"
#include "generated/feature.h"
#include "generated/game_entity.h"
#include "generated/input_entity.h"
#include "generated/state_entity.h"

class AdvertisementContext;
class AdvertisementRewardConfig;
class Contexts;
class GameContext;
class InputContext;
class StateContext;

namespace Core::PlayerData {

// The coins a win earns, and the rewarded advertisement that multiplies them once.
//
// A win puts `LevelCompleteMoneyReward` of the reward config into the record's money and shows it
// as the record's `PlayerMoneyReward` ("+100" on the victory screen). The record then holds no
// `PlayerRewardMultiply`: the win's offer is open. The victory screen's x3 button asks the
// advertisement flow for a rewarded advertisement on the unique `AdsCompleteLevelReward` entity;
// when the flow hands that entity a result of true while the offer is open, the reward is
// multiplied by `LeveleCompleteRewardMultiply` (the money gets the difference), and
// `PlayerRewardMultiply` closes the offer until the next win. A result of false grants nothing and
// leaves the offer open, so the player may try again. The next level's start closes the offer.
class LevelCompleteRewardSystems : public Feature {
public:
    explicit LevelCompleteRewardSystems(Contexts& contexts);
};

// Trigger: Victory added (State context). Grants the win's coins and opens its x3 offer; saves.
class LevelCompleteMoneyRewardSystem : public ecs::ReactiveSystem<StateEntity> {
public:
    LevelCompleteMoneyRewardSystem(GameContext& gameContext, StateContext& stateContext,
                                   const AdvertisementRewardConfig* config);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(StateEntity&) override { return true; }
    void Execute(std::vector<StateEntity*>& entities) override;

private:
    GameContext& _gameContext;
    int _reward;
};

// Trigger: ButtonGetXRewardCompleteLevel added (Input context). While the win's offer is open and
// no advertisement is awaited for it, asks the flow to show the rewarded advertisement.
class ButtonGetXRewardCompleteLevelReactSystem : public ecs::ReactiveSystem<InputEntity> {
public:
    ButtonGetXRewardCompleteLevelReactSystem(InputContext& inputContext, GameContext& gameContext,
                                             AdvertisementContext& advertisementContext);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(InputEntity&) override { return true; }
    void Execute(std::vector<InputEntity*>& entities) override;

private:
    GameContext& _gameContext;
    AdvertisementContext& _advertisementContext;
};

// Trigger: AdsRewardResult added (Game context). Filter: the entity is the level-complete
// reward's. Multiplies the open offer's reward on a result of true; saves.
class XRewardCompleteLevelResultSystem : public ecs::ReactiveSystem<GameEntity> {
public:
    XRewardCompleteLevelResultSystem(GameContext& gameContext,
                                     const AdvertisementRewardConfig* config);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    GameContext& _gameContext;
    int _multiply;
};

// Trigger: GameStarted added (Game context). The next level's play closes the last win's offer.
class CloseLevelCompleteRewardSystem : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit CloseLevelCompleteRewardSystem(GameContext& gameContext);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(GameEntity&) override { return true; }
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    GameContext& _gameContext;
};

// Whether the record holds a win's reward whose x3 has not been granted.
bool LevelCompleteRewardOfferOpen(const GameEntity& record);

}  // namespace Core::PlayerData
