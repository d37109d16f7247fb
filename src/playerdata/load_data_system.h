#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ecs/reactive_system.h"
#include "generated/game_entity.h"

class DebugLogConfig;
class GameContext;

namespace Core::DataStorage {

// Loads the stored form of an entity over its components.
//
// Trigger: LoadData added (Game context). Filter: the entity has a DataKey.
// For each entity: the preferences text under its key is parsed as one JSON object whose members
// name components by their record's full type name. Storable members replace their component with
// the stored value; then LoadingDatasuccessful is set. Nothing stored under the key sets
// LoadingDataFailed instead.
//
// Bad stored data never blocks the start nor costs the player the record:
// - a text that is not a JSON object is kept under "<key>.corrupt" (one error line names it) and
//   the load ends as failed, so the game goes on from the defaults;
// - a storable member whose value does not convert to a 32-bit integer is skipped with a warning
//   and its component keeps its value; a fraction is taken toward zero, and a level index below
//   0 as 0, each with a warning;
// - a member naming a component that is not storable is added with default values only when the
//   entity lacks it and no other entity of the context holds it (a unique kind, a primary index
//   key); a kind whose adding starts the game's work (the storage's own flags, the level
//   cleanup's mark, a level start, a completion, a selection or move, a reward or advertisement
//   request) is never taken from a document;
// - whenever a member is skipped or not read exactly as stored, the stored text is kept under
//   "<key>.corrupt" as for an unreadable one, before anything is written over it.
class LoadDataSystem : public ecs::ReactiveSystem<GameEntity> {
public:
    LoadDataSystem(GameContext& context, DebugLogConfig* debugLogConfig);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    void Load(GameEntity& entity);

    GameContext& _gameContext;
    DebugLogConfig* _debugLogConfig;
};

// Where an unreadable stored text is kept: "<key>.corrupt", or the first free
// "<key>.corrupt.N" when an older, different text already sits there.
std::string CorruptKeyFor(const std::string& key, const std::string& text);

}  // namespace Core::DataStorage
