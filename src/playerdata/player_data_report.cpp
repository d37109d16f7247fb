/*
 * Supplies the run report with the player record as it is stored, not as it stands in memory, so
 * changes not yet saved do not appear.
 */
#include "src/playerdata/player_data_report.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/json_limits.h"
#include "engine/assets/preferences.h"
#include "engine/assets/report.h"
#include "generated/game_context.h"
#include "src/core/configs/game_config.h"

namespace Core::PlayerData {

void RegisterPlayerDataReport(GameContext& context) {
    // The callback keeps a reference to the context, which must therefore outlive the registered
    // section.
    engine::Report::SetSection("playerData", [&context]() -> nlohmann::json {
        std::string key = GameConfig::PlayerDataKey;
        if (GameEntity* record = context.currentPlayerDataEntity();
            record != nullptr && record->hasDataKey()) {
            key = record->dataKey()->value;
        }
        std::string error;
        auto stored = engine::ParseJsonWithinLimits(engine::Preferences::GetString(key, ""), error);
        // Absent, unparsable and non-object data all give null.
        if (!stored || !stored->is_object()) {
            return nullptr;
        }
        return *stored;
    });
}

}  // namespace Core::PlayerData
