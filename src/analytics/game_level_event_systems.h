#pragma once

#include "ecs/reactive_system.h"
#include "generated/state_entity.h"

class AnalyticContext;
class GameContext;
class StateContext;

namespace Core::Analytics {

// Level events: each builds one Analytic entity with the twelve level parameters when the
// application enters its state, from the player record (the first entity of the player-data
// group) and the default list. No record, no event. The event lives until the end of the frame.
//
// The analytics group runs before the player-data group, so a state raised after both is seen
// here first (the record still holds the level just played); one raised between them (the
// development keys) is seen here a frame late, after the record has moved on.

// Entering the game state: number, count and loop from the record where present; time,
// progress and continue 0.
class GameLevelStartReactSystem final : public ecs::ReactiveSystem<StateEntity> {
public:
    GameLevelStartReactSystem(AnalyticContext& analyticContext, GameContext& gameContext,
                              StateContext& stateContext);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(StateEntity& entity) override;
    void Execute(std::vector<StateEntity*>& entities) override;

private:
    AnalyticContext& analyticContext_;
    ecs::Group& playerData_;
};

// Victory: result "win"; number, count, loop, time and progress in percent from the record.
class GameLevelFinishWithWinReactSystem final : public ecs::ReactiveSystem<StateEntity> {
public:
    GameLevelFinishWithWinReactSystem(AnalyticContext& analyticContext, GameContext& gameContext,
                                      StateContext& stateContext);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(StateEntity& entity) override;
    void Execute(std::vector<StateEntity*>& entities) override;

private:
    AnalyticContext& analyticContext_;
    ecs::Group& playerData_;
};

// Defeat: as the victory, with result "loose".
class GameLevelFinishWithLooseReactSystem final : public ecs::ReactiveSystem<StateEntity> {
public:
    GameLevelFinishWithLooseReactSystem(AnalyticContext& analyticContext, GameContext& gameContext,
                                        StateContext& stateContext);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(StateEntity& entity) override;
    void Execute(std::vector<StateEntity*>& entities) override;

private:
    AnalyticContext& analyticContext_;
    ecs::Group& playerData_;
};

// Level progress (a fraction) in whole percent, truncated toward zero: 0.999 gives 99.
int ProgressPercent(float progress);

}  // namespace Core::Analytics
