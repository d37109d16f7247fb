#pragma once

#include "generated/feature.h"

class DebugLogConfig;
class GameContext;

namespace Core::DataStorage {

// Loading first, then saving: a load and a save requested in the same frame end with the
// loaded values written back.
class DataStorageGroupSystems : public Feature {
public:
    DataStorageGroupSystems(GameContext& context, DebugLogConfig* debugLogConfig);
};

}  // namespace Core::DataStorage
