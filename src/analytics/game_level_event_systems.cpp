#include "src/analytics/game_level_event_systems.h"

#include <cmath>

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

ecs::Group& PlayerDataGroup(GameContext& game) {
    using L = GameComponentsLookup;
    return game.GetGroup(GameMatcher::AnyOf({L::CurrentPlayerData, L::PlayerCurrentGameLevel,
                                             L::PlayerGameLevelCount, L::PlayerGameLevelProgress,
                                             L::PlayerGameLevelPlayTime}));
}

GameEntity* FirstPlayer(ecs::Group& group) {
    if (group.count() == 0) {
        return nullptr;
    }
    return static_cast<GameEntity*>(*group.begin());
}

std::unique_ptr<ecs::Collector> AddedOf(ecs::Context& context, const ecs::Matcher& matcher) {
    return std::make_unique<ecs::Collector>(context.GetGroup(matcher), ecs::GroupEvent::Added);
}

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

// A finish reads the whole record. A record without some of its parts (which the player-data
// start-up never leaves) takes the start event's defaults for them instead of failing.
void CreateFinishEvent(AnalyticContext& context, ecs::Group& playerData, const char* result) {
    GameEntity* player = FirstPlayer(playerData);
    if (player == nullptr) {
        return;
    }
    EventGameLevelParameters defaults;
    defaults.Dummy();
    LevelEvent e{};
    e.number = player->hasPlayerCurrentGameLevel() ? player->playerCurrentGameLevel()->value
                                                   : defaults.At<int>(P::LevelNumber, 1);
    e.count = player->hasPlayerGameLevelCount() ? player->playerGameLevelCount()->value
                                                : defaults.At<int>(P::LevelCount, 0);
    e.loop = player->hasPlayerGameLevelLoop() ? player->playerGameLevelLoop()->value
                                              : defaults.At<int>(P::LevelLoop, 1);
    e.time = player->hasPlayerGameLevelPlayTime() ? player->playerGameLevelPlayTime()->value : 0;
    e.progress = player->hasPlayerGameLevelProgress()
                     ? ProgressPercent(player->playerGameLevelProgress()->value)
                     : 0;
    e.result = result;
    CreateLevelEvent(context, false, e, defaults);
}

}  // namespace

int ProgressPercent(float progress) {
    // In single precision, as the record holds it: 0.45 is 45, not 44.
    const float percent = progress * 100.0f;
    if (!std::isfinite(percent)) {
        return 0;
    }
    if (percent >= 2147483520.0f) {
        return 2147483647;
    }
    if (percent <= -2147483648.0f) {
        return -2147483647 - 1;
    }
    return static_cast<int>(percent);
}

// ---- start -----------------------------------------------------------------------------------

GameLevelStartReactSystem::GameLevelStartReactSystem(AnalyticContext& analyticContext,
                                                     GameContext& gameContext,
                                                     StateContext& stateContext)
    : ecs::ReactiveSystem<StateEntity>(stateContext),
      analyticContext_(analyticContext),
      playerData_(PlayerDataGroup(gameContext)) {}

std::unique_ptr<ecs::Collector> GameLevelStartReactSystem::GetTrigger(ecs::Context& context) {
    return AddedOf(context, StateMatcher::Game());
}

bool GameLevelStartReactSystem::Filter(StateEntity& /*entity*/) {
    return true;
}

// One event however many State entities entered the game state.
void GameLevelStartReactSystem::Execute(std::vector<StateEntity*>& /*entities*/) {
    GameEntity* player = FirstPlayer(playerData_);
    if (player == nullptr) {
        return;
    }
    EventGameLevelParameters defaults;
    defaults.Dummy();
    LevelEvent e{};
    e.number = player->hasPlayerCurrentGameLevel() ? player->playerCurrentGameLevel()->value
                                                   : defaults.At<int>(P::LevelNumber, 1);
    e.count = player->hasPlayerGameLevelCount() ? player->playerGameLevelCount()->value
                                                : defaults.At<int>(P::LevelCount, 0);
    e.loop = player->hasPlayerGameLevelLoop() ? player->playerGameLevelLoop()->value
                                              : defaults.At<int>(P::LevelLoop, 1);
    e.result = "start";
    e.time = 0;
    e.progress = 0;
    CreateLevelEvent(analyticContext_, true, e, defaults);
}

// ---- won -------------------------------------------------------------------------------------

GameLevelFinishWithWinReactSystem::GameLevelFinishWithWinReactSystem(
    AnalyticContext& analyticContext, GameContext& gameContext, StateContext& stateContext)
    : ecs::ReactiveSystem<StateEntity>(stateContext),
      analyticContext_(analyticContext),
      playerData_(PlayerDataGroup(gameContext)) {}

std::unique_ptr<ecs::Collector> GameLevelFinishWithWinReactSystem::GetTrigger(
    ecs::Context& context) {
    return AddedOf(context, StateMatcher::Victory());
}

bool GameLevelFinishWithWinReactSystem::Filter(StateEntity& /*entity*/) {
    return true;
}

void GameLevelFinishWithWinReactSystem::Execute(std::vector<StateEntity*>& /*entities*/) {
    CreateFinishEvent(analyticContext_, playerData_, "win");
}

// ---- lost ------------------------------------------------------------------------------------

GameLevelFinishWithLooseReactSystem::GameLevelFinishWithLooseReactSystem(
    AnalyticContext& analyticContext, GameContext& gameContext, StateContext& stateContext)
    : ecs::ReactiveSystem<StateEntity>(stateContext),
      analyticContext_(analyticContext),
      playerData_(PlayerDataGroup(gameContext)) {}

std::unique_ptr<ecs::Collector> GameLevelFinishWithLooseReactSystem::GetTrigger(
    ecs::Context& context) {
    return AddedOf(context, StateMatcher::Defeat());
}

bool GameLevelFinishWithLooseReactSystem::Filter(StateEntity& /*entity*/) {
    return true;
}

void GameLevelFinishWithLooseReactSystem::Execute(std::vector<StateEntity*>& /*entities*/) {
    CreateFinishEvent(analyticContext_, playerData_, "loose");
}

}  // namespace Core::Analytics
