#pragma once

class GameContext;

namespace Core::PlayerData {

// The run report's "playerData": the members of the record as stored under its key (null when
// nothing readable is stored).
void RegisterPlayerDataReport(GameContext& context);

}  // namespace Core::PlayerData
