/*
 * Waits for LoadingDatasuccessful to be added to a game entity, lets through just the current
 * player data entity and answers with a next-level request in the Level context.
 */
#include "src/gameplay/game_load_player_data_complete_react_system.h"

GameLoadPlayerDataCompleteReactSystem::GameLoadPlayerDataCompleteReactSystem(Contexts& contexts)
    : ecs::ReactiveSystem<GameEntity>(contexts.game), _levelContext(&contexts.level) {}

std::unique_ptr<ecs::Collector> GameLoadPlayerDataCompleteReactSystem::GetTrigger(
    ecs::Context& context) {
    return std::make_unique<ecs::Collector>(context.GetGroup(GameMatcher::LoadingDatasuccessful()),
                                            ecs::GroupEvent::Added);
}

bool GameLoadPlayerDataCompleteReactSystem::Filter(GameEntity& entity) {
    return entity.isStaticCurrentPlayerData();
}

void GameLoadPlayerDataCompleteReactSystem::Execute(std::vector<GameEntity*>& /*entities*/) {
    // One request is created per execution, whatever the number of collected entities.
    _levelContext->CreateEntity()->eventLoadNextGameLevel(true);
}
