/*
 * Prepares the player record in two steps: construction sets the unique flag that marks the
 * entity, and Initialize later fills it with defaults and requests the load.
 */
#include "src/playerdata/player_data_initialize_system.h"

#include "generated/game_context.h"
#include "src/core/configs/game_config.h"

namespace Core::PlayerData {

PlayerDataInitializeSystem::PlayerDataInitializeSystem(GameContext& context)
    : _gameContext(context) {
    _gameContext.isStaticCurrentPlayerData(true);
}

void PlayerDataInitializeSystem::Initialize() {
    GameEntity* record = _gameContext.currentPlayerDataEntity();
    if (record == nullptr) {
        return;
    }
    // The key must be present before the load is requested, because LoadDataSystem filters out
    // entities without one.
    record->AddDataKey(GameConfig::PlayerDataKey);
    record->AddPlayerMoney(0);
    record->AddPlayerCurrentScore(0);
    record->AddPlayerTotalScore(0);
    record->AddPlayerCurrentGameLevel(0);
    record->AddPlayerGameLevelCount(0);
    record->AddPlayerGameLevelLoop(1);
    record->AddPlayerGameLevelProgress(0.0f);
    record->AddPlayerGameLevelPlayTime(0);
    // Loaded on the next execution of the data-storage group, which runs before this one.
    record->systemTriggerLoadData(true);
}

}  // namespace Core::PlayerData
