/*
 * Lets a reached level be played again by keeping its list position in a replay component on the
 * current-game-level entity, while the player's own index is only read here. A button press sets
 * or removes that component and then requests the load. Completing a level moves the component one
 * position on or removes it. LevelIndexToBuild turns the same component into the index to build,
 * falling back to the player's index.
 */
#include "src/levels/level_select_systems.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/runtime/log.h"
#include "generated/contexts.h"
#include "src/core/configs/configs_catalogs_manager.h"
#include "src/core/configs/game_levels_config.h"

namespace Core::GameLevels {

namespace {

int ListLength() {
    // A config that cannot be fetched counts as an empty list. No level is then reached, so
    // presses are refused, and a running replay ends at the next completion.
    try {
        const auto* config = Configs::ConfigsCatalogsManager::GetConfig<GameLevelsConfig>();
        return static_cast<int>(config->GameLevels().size());
    } catch (const std::exception&) {
        return 0;
    }
}

// Gives 0 both for a missing record and for a player at the first level; ReachedLevelCount checks
// the record itself to tell them apart.
int PlayerIndex(GameContext& game) {
    GameEntity* record = game.currentPlayerDataEntity();
    return record != nullptr && record->hasPlayerCurrentGameLevel()
               ? record->playerCurrentGameLevel()->value
               : 0;
}

void EndReplay(GameEntity& holder) {
    if (holder.hasGameLevelReplay()) {
        holder.RemoveGameLevelReplay();
    }
}

}  // namespace

int ReachedLevelCount(GameContext& game, int listLength) {
    if (game.currentPlayerDataEntity() == nullptr) {
        return 0;
    }
    const int index = std::max(PlayerIndex(game), 0);
    // The level at the index counts as reached, hence the + 1: with 10 levels, index 3 gives 4,
    // while index 9 or 12 gives 10.
    return index >= listLength ? listLength : index + 1;
}

int ReplayedLevelPosition(GameContext& game) {
    GameEntity* holder = game.currentGameLevelEntity();
    return holder != nullptr && holder->hasGameLevelReplay() ? holder->gameLevelReplay()->value
                                                             : -1;
}

int LevelIndexToBuild(GameContext& game, int playerIndex) {
    const int replay = ReplayedLevelPosition(game);
    // Position 0 is a valid replay of the first level, so only a negative value means that there
    // is none.
    return replay >= 0 ? replay : playerIndex;
}

LevelSelectSystems::LevelSelectSystems(Contexts& contexts) : Feature("LevelSelectSystems") {
    Add(std::make_unique<ButtonPlayLevelReactSystem>(contexts.input, contexts.game, contexts.level,
                                                     contexts.state));
    Add(std::make_unique<ReplayCompleteLevelTransitionListenerSystem>(contexts.game,
                                                                      contexts.state));
}

// --- Choosing a level ---

ButtonPlayLevelReactSystem::ButtonPlayLevelReactSystem(InputContext& inputContext,
                                                       GameContext& gameContext,
                                                       LevelContext& levelContext,
                                                       StateContext& stateContext)
    : ecs::ReactiveSystem<InputEntity>(inputContext),
      _gameContext(gameContext),
      _levelContext(levelContext),
      _stateContext(stateContext) {}

std::unique_ptr<ecs::Collector> ButtonPlayLevelReactSystem::GetTrigger(ecs::Context& context) {
    return std::make_unique<ecs::Collector>(context.GetGroup(InputMatcher::ButtonPlayLevel()),
                                            ecs::GroupEvent::Added);
}

bool ButtonPlayLevelReactSystem::Filter(InputEntity& entity) {
    // Execute reads the component's value, so an entity that no longer has it must be dropped
    // here.
    return entity.hasButtonPlayLevel();
}

void ButtonPlayLevelReactSystem::Execute(std::vector<InputEntity*>& entities) {
    GameEntity* holder = _gameContext.currentGameLevelEntity();
    StateEntity* appState = _stateContext.appStateEntity();
    if (entities.empty() || holder == nullptr || appState == nullptr) {
        return;
    }
    const int position = entities.back()->buttonPlayLevel()->value;
    const int reached = ReachedLevelCount(_gameContext, ListLength());
    if (position < 0 || position >= reached) {
        // Positions count from 0, the message from 1: position 4 is reported as level 5.
        engine::Log::Warning("Level select: level " + std::to_string(position + 1) +
                             " has not been reached (" + std::to_string(reached) +
                             " levels are); nothing is loaded");
        return;
    }
    // The player's own level is not a replay. A component left from an earlier replay has to go,
    // or LevelIndexToBuild would still answer with the old position.
    if (position == PlayerIndex(_gameContext)) {
        EndReplay(*holder);
    } else {
        holder->ReplaceGameLevelReplay(position);
    }
    // The replay is settled before the load is requested, so a build that answers the request
    // finds the right position.
    _levelContext.CreateEntity()->eventLoadNextGameLevel(true);
    appState->transitionGame(true);
}

// --- Next, after a replay ---

ReplayCompleteLevelTransitionListenerSystem::ReplayCompleteLevelTransitionListenerSystem(
    GameContext& gameContext, StateContext& stateContext)
    : ecs::ReactiveSystem<StateEntity>(stateContext), _gameContext(gameContext) {}

std::unique_ptr<ecs::Collector> ReplayCompleteLevelTransitionListenerSystem::GetTrigger(
    ecs::Context& context) {
    return std::make_unique<ecs::Collector>(context.GetGroup(StateMatcher::CompleteLevel()),
                                            ecs::GroupEvent::Added);
}

void ReplayCompleteLevelTransitionListenerSystem::Execute(std::vector<StateEntity*>&) {
    GameEntity* holder = _gameContext.currentGameLevelEntity();
    if (holder == nullptr || !holder->hasGameLevelReplay()) {
        return;
    }
    const int next = holder->gameLevelReplay()->value + 1;
    // With the player at index 5, completing replay 3 leads to replay 4; completing 4 gives 5,
    // which is not below the index, so the replay ends and index 5 is built next. The second test
    // keeps the position inside the list when the player's index is past its end.
    if (next < PlayerIndex(_gameContext) && next < ListLength()) {
        holder->ReplaceGameLevelReplay(next);
    } else {
        EndReplay(*holder);
    }
}

}  // namespace Core::GameLevels
