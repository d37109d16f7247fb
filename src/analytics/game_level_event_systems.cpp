/*
 * Turns a change of application state into an analytics entity. The three concrete systems differ
 * only in the state matcher and the result text they pass to their shared base, whose trigger
 * wakes Execute when the state's flag is added. Execute calls CreateEventFromRecord, which gathers
 * the numbers from the player's record, fills gaps from a default list and passes them to
 * CreateLevelEvent to be written as components. The base keeps the player-data group from its
 * construction on, so an event reports the record as it stands when the system runs.
 */
#include "src/analytics/game_level_event_systems.h"

#include <cmath>

#include "ecs/added_trigger.h"
#include "generated/analytic_context.h"
#include "generated/game_components_lookup.h"
#include "generated/game_context.h"
#include "generated/game_matcher.h"
#include "generated/state_context.h"
#include "generated/state_matcher.h"
#include "src/core/configs/event_game_level_parameters.h"

namespace Core::Analytics {

namespace {

using Adapters::EventGameLevelParameters;
using P = EventGameLevelParameters;

// With AnyOf, an entity that has just one of these parts is already in the group, which is why
// CreateEventFromRecord tests for each part before reading it. PlayerGameLevelLoop is not in the
// list, so the loop alone does not make an entity a player record.
ecs::Group& PlayerDataGroup(GameContext& game) {
    using L = GameComponentsLookup;
    return game.GetGroup(GameMatcher::AnyOf({L::CurrentPlayerData, L::PlayerCurrentGameLevel,
                                             L::PlayerGameLevelCount, L::PlayerGameLevelProgress,
                                             L::PlayerGameLevelPlayTime}));
}

GameEntity* FirstPlayer(ecs::Group& group) {
    // An empty group has no first element to dereference, so the count is tested first.
    if (group.count() == 0) {
        return nullptr;
    }
    return static_cast<GameEntity*>(*group.begin());
}

// The values worked out for each event; CreateLevelEvent takes the other components from the
// default list. By the time it is filled, result is not null: a start carries the text "start".
struct LevelEvent {
    int number;
    int count;
    int loop;
    const char* result;
    int time;
    int progress;
};

// One event entity with the twelve level components, in the order the services read them.
void CreateLevelEvent(AnalyticContext& context, bool start, const LevelEvent& e,
                      const EventGameLevelParameters& defaults) {
    AnalyticEntity* entity = context.CreateEntity();
    // Exactly one of the two flags is set, and the listener systems trigger on it. They run later
    // in the frame, so they find the parameters in place although the flag goes on first.
    if (start) {
        entity->isGameLevelStart(true);
    } else {
        entity->isGameLevelFinish(true);
    }
    entity->AddGameLevelNumber(e.number);
    entity->AddGameLevelName(defaults.At<std::string>(P::LevelName, ""));
    entity->AddGameLevelCount(e.count);
    entity->AddGameLevelDiff(defaults.At<std::string>(P::LevelDiff, ""));
    entity->AddGameLevelLoop(e.loop);
    entity->AddGameLevelRandom(defaults.At<bool>(P::LevelRandom, false));
    entity->AddGameLevelType(defaults.At<std::string>(P::LevelType, ""));
    entity->AddGameLevelMode(defaults.At<std::string>(P::GameMode, ""));
    entity->AddGameLevelResult(e.result);
    entity->AddGameLevelTime(e.time);
    entity->AddGameLevelProgress(e.progress);
    entity->AddGameLevelContinueForAd(start ? 0 : defaults.At<int>(P::Continue, 0));
}

// One event from the player record: a start when result is null, else a finish with that
// result. A finish reads the whole record. A record without some of its parts (which the
// player-data start-up never leaves) takes the start event's defaults for them instead of
// failing. A level played again from the level select is reported by its own list position:
// the record's index stays where the player had got to.
void CreateEventFromRecord(AnalyticContext& context, GameContext& game, ecs::Group& playerData,
                           const char* result) {
    GameEntity* player = FirstPlayer(playerData);
    if (player == nullptr) {
        return;
    }
    const bool start = result == nullptr;
    EventGameLevelParameters defaults;
    defaults.Dummy();
    LevelEvent e{};
    e.number = player->hasPlayerCurrentGameLevel() ? player->playerCurrentGameLevel()->value
                                                   : defaults.At<int>(P::LevelNumber, 1);
    // This overrides the number taken above. With the record at 12 and level 3 being replayed, the
    // event reports 3; with no current level entity, or one without the replay mark, 12 stands.
    if (const GameEntity* level = game.currentGameLevelEntity();
        level != nullptr && level->hasGameLevelReplay()) {
        e.number = level->gameLevelReplay()->value;
    }
    e.count = player->hasPlayerGameLevelCount() ? player->playerGameLevelCount()->value
                                                : defaults.At<int>(P::LevelCount, 0);
    e.loop = player->hasPlayerGameLevelLoop() ? player->playerGameLevelLoop()->value
                                              : defaults.At<int>(P::LevelLoop, 1);
    // A start reports 0 for time and progress even when the record holds values for them.
    e.time = !start && player->hasPlayerGameLevelPlayTime()
                 ? player->playerGameLevelPlayTime()->value
                 : 0;
    e.progress = !start && player->hasPlayerGameLevelProgress()
                     ? ProgressPercent(player->playerGameLevelProgress()->value)
                     : 0;
    e.result = start ? "start" : result;
    CreateLevelEvent(context, start, e, defaults);
}

}  // namespace

int ProgressPercent(float progress) {
    // In single precision, as the record holds it: 0.45 is 45, not 44.
    const float percent = progress * 100.0f;
    // The multiplication can itself overflow: a finite progress of 1e37 becomes infinite here and
    // gives 0, not the upper limit. NaN gives 0 as well.
    if (!std::isfinite(percent)) {
        return 0;
    }
    // The range is checked before the cast because converting a float that does not fit an int is
    // undefined. 2147483520 is the largest float below 2 to the power 31, so any float above it is
    // too big; the value itself also gives the int maximum.
    if (percent >= 2147483520.0f) {
        return 2147483647;
    }
    if (percent <= -2147483648.0f) {
        // Written as a subtraction because 2147483648 does not fit an int, so the lowest int
        // cannot be spelled as a plain int literal.
        return -2147483647 - 1;
    }
    return static_cast<int>(percent);
}

// The matcher is held by value, but result is kept as a bare pointer, so its text must outlive the
// system. The derived classes pass string literals, which do.
GameLevelEventReactSystem::GameLevelEventReactSystem(AnalyticContext& analyticContext,
                                                     GameContext& gameContext,
                                                     StateContext& stateContext,
                                                     const ecs::Matcher& state, const char* result)
    : ecs::ReactiveSystem<StateEntity>(stateContext),
      analyticContext_(analyticContext),
      gameContext_(gameContext),
      playerData_(PlayerDataGroup(gameContext)),
      state_(state),
      result_(result) {}

std::unique_ptr<ecs::Collector> GameLevelEventReactSystem::GetTrigger(ecs::Context& context) {
    return ecs::AddedOf(context, state_);
}

// Nothing is asked of the entity, not even whether it still has the state flag, because Execute
// takes its data from the player record and not from the collected entities.
bool GameLevelEventReactSystem::Filter(StateEntity& /*entity*/) {
    return true;
}

void GameLevelEventReactSystem::Execute(std::vector<StateEntity*>& /*entities*/) {
    CreateEventFromRecord(analyticContext_, gameContext_, playerData_, result_);
}

// The null result is what makes this the start system: it selects the GameLevelStart flag and
// leaves time, progress and continue at 0.
GameLevelStartReactSystem::GameLevelStartReactSystem(AnalyticContext& analyticContext,
                                                     GameContext& gameContext,
                                                     StateContext& stateContext)
    : GameLevelEventReactSystem(analyticContext, gameContext, stateContext, StateMatcher::Game(),
                                nullptr) {}

GameLevelFinishWithWinReactSystem::GameLevelFinishWithWinReactSystem(
    AnalyticContext& analyticContext, GameContext& gameContext, StateContext& stateContext)
    : GameLevelEventReactSystem(analyticContext, gameContext, stateContext, StateMatcher::Victory(),
                                "win") {}

// "loose" goes unchanged into the event's GameLevelResult, so whatever compares results must use
// this exact spelling.
GameLevelFinishWithLooseReactSystem::GameLevelFinishWithLooseReactSystem(
    AnalyticContext& analyticContext, GameContext& gameContext, StateContext& stateContext)
    : GameLevelEventReactSystem(analyticContext, gameContext, stateContext, StateMatcher::Defeat(),
                                "loose") {}

}  // namespace Core::Analytics
