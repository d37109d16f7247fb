/*
 * Counts shapes as they become Completed and schedules the victory when the count equals the
 * number of shapes. GetTrigger and Filter deliver the newly completed shapes, and Execute adds
 * them up and writes the victory time on the current level, where VictoryCheckerSystem picks it
 * up. The count and the finished latch are static, so they belong to no single instance; the latch
 * is only defined here and is set by VictoryCheckerSystem.
 */
#include "src/gameplay/win_condition_system.h"

#include <string>

#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "src/core/configs/audio_config.h"
#include "src/gameplay/audio_config_lookup.h"
#include "src/gameplay/shape.h"
#include "src/gameplay/sound_request.h"

int WinConditionSystem::completeCount = 0;
bool WinConditionSystem::finished = false;

WinConditionSystem::WinConditionSystem(Contexts& contexts)
    : ecs::ReactiveSystem<GameEntity>(contexts.game),
      _context(&contexts),
      selectedShapeEntities(&contexts.game.GetGroup(GameMatcher::Shape())),
      _audioConfig(Gameplay::LookUpAudioConfig("WinConditionSystem")) {}

std::unique_ptr<ecs::Collector> WinConditionSystem::GetTrigger(ecs::Context& context) {
    return std::make_unique<ecs::Collector>(context.GetGroup(GameMatcher::Completed()),
                                            ecs::GroupEvent::Added);
}

bool WinConditionSystem::Filter(GameEntity& entity) {
    // The shape and its finish gain Completed together; the shape is the one counted.
    return entity.isShape() && entity.isCompleted();
}

void WinConditionSystem::Execute(std::vector<GameEntity*>& entities) {
    GameEntity* game = _context->game.currentGameEntity();
    // Completions that arrive before the game has started are dropped, not saved for later.
    if (game == nullptr || !game->isGameStarted()) {
        return;
    }
    // Despite its name, the group holds every entity with Shape, selected or not.
    const int shapeCount = selectedShapeEntities->count();
    // Every shape that became completed counts: two shapes settling in the same frame are two
    // completions, or the level could never be won.
    for (GameEntity* shape : entities) {
        engine::Log::Message("Shape has Finished");
        const Shape* shapeTemplate =
            shape->hasShapeReference() ? shape->shapeReference()->shapeRef : nullptr;
        engine::Log::Message(shapeTemplate != nullptr ? shapeTemplate->sceneObject().name()
                                                      : std::string());
        engine::Log::Message("Shape Count" + std::to_string(shapeCount));
        ++completeCount;
        engine::Log::Message("Counter: " + std::to_string(completeCount));
        engine::Log::Message("Entities " + std::to_string(shapeCount));
    }
    // Outside the loop: two shapes completed in one batch share a single sound.
    Gameplay::RequestSound(*_context, 0.85f, 0.9f,
                           _audioConfig != nullptr ? _audioConfig->FinishGood() : nullptr);
    // With three shapes, a first completion gives 1 and stops here; two more in one batch give 3
    // and go on.
    if (completeCount != shapeCount) {
        return;
    }
    completeCount = 0;
    GameEntity* level = _context->game.currentGameLevelEntity();
    if (level == nullptr) {
        engine::Log::Warning(
            "WinConditionSystem: every shape is completed but there is no "
            "current game level to schedule the victory on");
        return;
    }
    // A time already scheduled is kept, not pushed back. At time 10 a new one is set to 12.
    if (!level->hasGoToVictoryTime()) {
        level->AddGoToVictoryTime(engine::Time::time() + VictoryDelay);
    }
}
