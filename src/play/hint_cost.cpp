/*
 * Looks the price up on each call; a lookup that throws a standard exception gives the config
 * type's own default instead.
 */
#include "src/play/hint_cost.h"

#include "src/core/configs/configs_catalogs_manager.h"
#include "src/core/configs/play_help_config.h"

namespace Core::Play {

int HintCost() {
    try {
        return Core::Configs::ConfigsCatalogsManager::GetConfig<PlayHelpConfig>()->HintCost;
    } catch (const std::exception&) {
        return PlayHelpConfig{}.HintCost;
    }
}

}  // namespace Core::Play
