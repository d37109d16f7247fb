#include "src/playerdata/player_progress_systems.h"

#include <cmath>
#include <limits>

#include "ecs/added_trigger.h"
#include "engine/runtime/time.h"
#include "generated/game_context.h"
#include "generated/game_matcher.h"
#include "generated/state_context.h"
#include "generated/state_matcher.h"

namespace Core::PlayerData {

namespace {

float Now() {
    return engine::Time::realtimeSinceStartup();
}

// Whole seconds of a float, truncated toward zero; a value beyond the int range is held at its
// end instead of being undefined.
int WholeSeconds(float seconds) {
    constexpr float kLowest = static_cast<float>(std::numeric_limits<int>::min());
    constexpr float kHighest = static_cast<float>(std::numeric_limits<int>::max());
    if (std::isnan(seconds)) {
        return 0;
    }
    if (seconds <= kLowest) {
        return std::numeric_limits<int>::min();
    }
    if (seconds >= kHighest) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(seconds);
}

// Seconds since the start stored in the record's play time.
void MeasureAttempt(GameEntity& record) {
    const auto* start = record.playerGameLevelPlayTime();
    const float startTime = start != nullptr ? static_cast<float>(start->value) : 0.0f;
    record.ReplacePlayerGameLevelPlayTime(WholeSeconds(Now() - startTime));
}

}  // namespace

StartPlayGameLevelReactSystem::StartPlayGameLevelReactSystem(GameContext& context)
    : ecs::ReactiveSystem<GameEntity>(context), _gameContext(context) {}

std::unique_ptr<ecs::Collector> StartPlayGameLevelReactSystem::GetTrigger(ecs::Context& context) {
    return ecs::AddedOf(context, GameMatcher::GameStarted());
}

void StartPlayGameLevelReactSystem::Execute(std::vector<GameEntity*>&) {
    GameEntity* record = _gameContext.currentPlayerDataEntity();
    if (record == nullptr) {
        return;
    }
    const auto* count = record->playerGameLevelCount();
    const int before = count != nullptr ? count->value : 0;
    // A stored count above the wrap point (only a hand-made record holds one) wraps as well,
    // instead of running into the largest int.
    record->ReplacePlayerGameLevelCount(before >= kLastCountBeforeWrap ? 0 : before + 1);
    record->ReplacePlayerGameLevelPlayTime(WholeSeconds(Now()));
    record->ReplacePlayerGameLevelProgress(0.0f);
    record->systemTriggerSaveData(true);
}

PlayerWonTheGameReactSystem::PlayerWonTheGameReactSystem(GameContext& gameContext,
                                                         StateContext& stateContext)
    : ecs::ReactiveSystem<StateEntity>(stateContext), _gameContext(gameContext) {}

std::unique_ptr<ecs::Collector> PlayerWonTheGameReactSystem::GetTrigger(ecs::Context& context) {
    return ecs::AddedOf(context, StateMatcher::Victory());
}

void PlayerWonTheGameReactSystem::Execute(std::vector<StateEntity*>&) {
    GameEntity* record = _gameContext.currentPlayerDataEntity();
    if (record == nullptr) {
        return;
    }
    const auto* level = record->playerCurrentGameLevel();
    const int before = level != nullptr ? level->value : 0;
    // A level played again from the level select lies behind the player's index, which stays
    // where the player had got to.
    const GameEntity* levelHolder = _gameContext.currentGameLevelEntity();
    const bool replay = levelHolder != nullptr && levelHolder->hasGameLevelReplay();
    // The index only grows; at the largest int it stays there rather than overflowing.
    if (!replay) {
        record->ReplacePlayerCurrentGameLevel(
            before == std::numeric_limits<int>::max() ? before : before + 1);
    }
    MeasureAttempt(*record);
    record->systemTriggerSaveData(true);
}

PlayerFailedTheGameLevelReactSystem::PlayerFailedTheGameLevelReactSystem(GameContext& gameContext,
                                                                         StateContext& stateContext)
    : ecs::ReactiveSystem<StateEntity>(stateContext), _gameContext(gameContext) {}

std::unique_ptr<ecs::Collector> PlayerFailedTheGameLevelReactSystem::GetTrigger(
    ecs::Context& context) {
    return ecs::AddedOf(context, StateMatcher::Defeat());
}

void PlayerFailedTheGameLevelReactSystem::Execute(std::vector<StateEntity*>&) {
    if (GameEntity* record = _gameContext.currentPlayerDataEntity(); record != nullptr) {
        MeasureAttempt(*record);
    }
}

PlayerRestartCurrentGameLevelReactSystem::PlayerRestartCurrentGameLevelReactSystem(
    GameContext& gameContext, StateContext& stateContext)
    : ecs::ReactiveSystem<StateEntity>(stateContext), _gameContext(gameContext) {}

std::unique_ptr<ecs::Collector> PlayerRestartCurrentGameLevelReactSystem::GetTrigger(
    ecs::Context& context) {
    return ecs::AddedOf(context, StateMatcher::Restart());
}

void PlayerRestartCurrentGameLevelReactSystem::Execute(std::vector<StateEntity*>&) {
    GameEntity* record = _gameContext.currentPlayerDataEntity();
    if (record == nullptr) {
        return;
    }
    if (const auto* level = record->playerCurrentGameLevel(); level != nullptr) {
        record->ReplacePlayerCurrentGameLevel(level->value);
    }
    MeasureAttempt(*record);
}

}  // namespace Core::PlayerData
