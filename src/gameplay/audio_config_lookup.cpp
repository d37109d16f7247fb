/*
 * Fetches the audio config and turns a std::exception into a warning that starts with the given
 * system name, which must not be null, and a null result that callers have to expect.
 */
#include "src/gameplay/audio_config_lookup.h"

#include <stdexcept>
#include <string>

#include "engine/runtime/log.h"
#include "src/core/configs/audio_config.h"
#include "src/core/configs/configs_catalogs_manager.h"

namespace Gameplay {

Core::Audio::AudioConfig* LookUpAudioConfig(const char* system) {
    try {
        return Core::Configs::ConfigsCatalogsManager::GetConfig<Core::Audio::AudioConfig>();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string(system) + ": " + e.what() + "; its sounds play no clip");
        return nullptr;
    }
}

}  // namespace Gameplay
