#include "src/gameplay/lose_condition_system.h"

#include "src/gameplay/game_started.h"
#include "src/gameplay/win_condition_system.h"

LoseConditionSystem::LoseConditionSystem(Contexts& contexts)
    : ecs::ReactiveSystem<GameEntity>(contexts.game),
      _context(&contexts),
      selectedShapeEntities(&contexts.game.GetGroup(GameMatcher::Shape())) {}

std::unique_ptr<ecs::Collector> LoseConditionSystem::GetTrigger(ecs::Context& context) {
    return std::make_unique<ecs::Collector>(context.GetGroup(GameMatcher::Completed()),
                                            ecs::GroupEvent::Removed);
}

bool LoseConditionSystem::Filter(GameEntity& entity) {
    // Shapes only: a finish loses Completed together with its shape, which is the one counted.
    return entity.isShape() && !entity.isCompleted();
}

void LoseConditionSystem::Execute(std::vector<GameEntity*>& entities) {
    if (!Gameplay::IsGameStarted(*_context)) {
        return;
    }
    // One withdrawal per shape that left its finish, however many left in the same frame.
    WinConditionSystem::completeCount -= static_cast<int>(entities.size());
}
