/*
 * Ends the loading of the player record, whichever way it went. A failed load is turned into a
 * successful one after a save is requested, so both outcomes reach the same reaction, which moves
 * the application state to the main menu.
 */
#include "src/playerdata/player_data_load_systems.h"

#include "generated/game_context.h"
#include "generated/game_matcher.h"
#include "generated/state_context.h"

namespace Core::PlayerData {

PlayerDataLoadFailedSystem::PlayerDataLoadFailedSystem(GameContext& context)
    : ecs::ReactiveSystem<GameEntity>(context) {}

std::unique_ptr<ecs::Collector> PlayerDataLoadFailedSystem::GetTrigger(ecs::Context& context) {
    return std::make_unique<ecs::Collector>(context.GetGroup(GameMatcher::LoadingDataFailed()),
                                            ecs::GroupEvent::Added);
}

bool PlayerDataLoadFailedSystem::Filter(GameEntity& entity) {
    // LoadDataSystem serves any entity with a data key, so failures of other entities are filtered
    // out here.
    return entity.isStaticCurrentPlayerData();
}

void PlayerDataLoadFailedSystem::Execute(std::vector<GameEntity*>& entities) {
    for (GameEntity* entity : entities) {
        // A failed load reports before it writes any component, so the record still holds its
        // defaults and those are what gets saved.
        entity->systemTriggerSaveData(true);
        entity->systemTriggerLoadingDatasuccessful(true);
    }
}

PlayerDataLoadCompleteSystem::PlayerDataLoadCompleteSystem(GameContext& gameContext,
                                                           StateContext& stateContext)
    : ecs::ReactiveSystem<GameEntity>(gameContext), _stateContext(stateContext) {}

std::unique_ptr<ecs::Collector> PlayerDataLoadCompleteSystem::GetTrigger(ecs::Context& context) {
    return std::make_unique<ecs::Collector>(context.GetGroup(GameMatcher::LoadingDatasuccessful()),
                                            ecs::GroupEvent::Added);
}

bool PlayerDataLoadCompleteSystem::Filter(GameEntity& entity) {
    return entity.isStaticCurrentPlayerData();
}

void PlayerDataLoadCompleteSystem::Execute(std::vector<GameEntity*>&) {
    // Without an application state entity the transition is skipped silently.
    if (StateEntity* appState = _stateContext.appStateEntity(); appState != nullptr) {
        appState->transitionMainMenu(true);
    }
}

}  // namespace Core::PlayerData
