#pragma once

#include "ecs/matcher.h"
#include "ecs/reactive_system.h"
#include "generated/state_entity.h"

class AnalyticContext;
class GameContext;
class StateContext;

namespace Core::Analytics {

// Level events: each builds one Analytic entity with the twelve level parameters when the
// application enters its state, from the player record (the first entity of the player-data
// group) and the default list. No record, no event. The event lives until the end of the frame.
// While a level is played again from the level select (GameLevelReplay on the current-game-level
// entity), the level number is that level's list position, not the record's index.
//
// The analytics group runs before the player-data group, so a state raised after both is seen
// here first (the record still holds the level just played); one raised between them (the
// development keys) is seen here a frame late, after the record has moved on.

// The frame of the three: one event however many State entities entered the state.
// Trigger: the state's flag, added. Filter: none.
class GameLevelEventReactSystem : public ecs::ReactiveSystem<StateEntity> {
protected:
    // result: the finish event's result; null makes a start event.
    GameLevelEventReactSystem(AnalyticContext& analyticContext, GameContext& gameContext,
                              StateContext& stateContext, const ecs::Matcher& state,
                              const char* result);
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) final;
    bool Filter(StateEntity& entity) final;
    void Execute(std::vector<StateEntity*>& entities) final;

private:
    AnalyticContext& analyticContext_;
    GameContext& gameContext_;
    ecs::Group& playerData_;
    ecs::Matcher state_;
    const char* result_;
};

// Entering the game state: number, count and loop from the record where present; time,
// progress and continue 0.
class GameLevelStartReactSystem final : public GameLevelEventReactSystem {
public:
    GameLevelStartReactSystem(AnalyticContext& analyticContext, GameContext& gameContext,
                              StateContext& stateContext);
};

// Victory: result "win"; number, count, loop, time and progress in percent from the record.
class GameLevelFinishWithWinReactSystem final : public GameLevelEventReactSystem {
public:
    GameLevelFinishWithWinReactSystem(AnalyticContext& analyticContext, GameContext& gameContext,
                                      StateContext& stateContext);
};

// Defeat: as the victory, with result "loose".
class GameLevelFinishWithLooseReactSystem final : public GameLevelEventReactSystem {
public:
    GameLevelFinishWithLooseReactSystem(AnalyticContext& analyticContext, GameContext& gameContext,
                                        StateContext& stateContext);
};

// Level progress (a fraction) in whole percent, truncated toward zero: 0.999 gives 99.
int ProgressPercent(float progress);

}  // namespace Core::Analytics
