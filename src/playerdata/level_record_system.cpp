/*
 * Turns a victory into a stored level record. Initialize checks the stored text once; after that,
 * a Victory added to the state context leads to Execute, which joins two sources: the move counts
 * on the current-game-level entity and the name of the built level's scene object.
 */
#include "src/playerdata/level_record_system.h"

#include <string>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "generated/contexts.h"
#include "src/playerdata/level_records.h"

namespace Core::PlayerData {

LevelRecordSystem::LevelRecordSystem(GameContext& gameContext, StateContext& stateContext)
    : ecs::ReactiveSystem<StateEntity>(stateContext),
      _gameContext(gameContext),
      _levels(gameContext.GetGroup(GameMatcher::Level())) {}

void LevelRecordSystem::Initialize() {
    LevelRecords::Check();
}

std::unique_ptr<ecs::Collector> LevelRecordSystem::GetTrigger(ecs::Context& context) {
    return std::make_unique<ecs::Collector>(context.GetGroup(StateMatcher::Victory()),
                                            ecs::GroupEvent::Added);
}

// The collected entities are not read, so several victories in one run still keep one result.
void LevelRecordSystem::Execute(std::vector<StateEntity*>&) {
    const GameEntity* holder = _gameContext.currentGameLevelEntity();
    if (holder == nullptr || !holder->hasLevelPlay()) {
        return;  // no level was played (a victory key on an empty board)
    }
    // The built level carries its template's name.
    std::string name;
    // The first level entity with a live transform gives the name.
    for (ecs::Entity* e : _levels) {
        const auto* level = static_cast<GameEntity*>(e);
        if (level->hasTransform() && level->transform()->value != nullptr) {
            name = level->transform()->value->sceneObject().name();
            break;
        }
    }
    // The name is the record's key, so without one nothing is kept.
    if (name.empty()) {
        return;
    }
    const auto* play = holder->levelPlay();
    LevelRecords::Keep(name, StarsFor(play->movesMade, play->fewestMoves), play->movesMade);
}

}  // namespace Core::PlayerData
