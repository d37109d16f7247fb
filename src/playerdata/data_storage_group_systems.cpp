/*
 * Builds the feature that loads and saves the player data, handing the same context and log config
 * to both systems; the order of the Add calls matters.
 */
#include "src/playerdata/data_storage_group_systems.h"

#include <memory>

#include "generated/game_context.h"
#include "src/playerdata/load_data_system.h"
#include "src/playerdata/save_data_system.h"

namespace Core::DataStorage {

DataStorageGroupSystems::DataStorageGroupSystems(GameContext& context,
                                                 DebugLogConfig* debugLogConfig)
    : Feature("DataStorageGroupSystems") {
    Add(std::make_unique<LoadDataSystem>(context, debugLogConfig));
    Add(std::make_unique<SaveDataSystem>(context, debugLogConfig));
}

}  // namespace Core::DataStorage
