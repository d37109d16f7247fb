/*
 * Assembles the audio systems into one feature, whose order of Emplace calls is the order in which
 * they run. Construction order matters as well, since the later systems look up entities that the
 * first one creates.
 */
#include "src/audio/audio_systems.h"

#include "generated/cleanup_systems.h"
#include "generated/contexts.h"
#include "src/audio/ambient/ambient_systems.h"
#include "src/audio/delay_counter_request_play_sound_system.h"
#include "src/audio/fade_volume_system.h"
#include "src/audio/initialize_system.h"
#include "src/audio/music/music_group_systems.h"
#include "src/audio/request_fade_volume_system.h"
#include "src/audio/sounds/sounds_group_systems.h"
#include "src/core/configs/audio_config.h"
#include "src/core/configs/configs_catalogs_manager.h"

namespace Core::Audio {

AudioSystems::AudioSystems(Contexts& contexts) {
    // The result is dereferenced at once, so the audio configuration must be available before this
    // group is built.
    const AudioConfig& audioConfig = *Configs::ConfigsCatalogsManager::GetConfig<AudioConfig>();
    // The pool first: the systems below find the listener and the channels when they are made.
    Emplace<InitializeSystem>(contexts.audio);
    Emplace<FadeVolumeSystem>(contexts.audio);
    Emplace<RequestFadeVolumeSystem>(contexts.audio);
    Emplace<DelayCounterRequestPlaySoundSystem>(contexts.audio);
    Emplace<Music::MusicGroupSystems>(contexts.audio, contexts.state, audioConfig);
    Emplace<SoundsGroupSystems>(contexts.audio, contexts.input, audioConfig);
    Emplace<Ambient::AmbientGroupSystems>(contexts.audio);
    // Cleanup is added last, so the listeners above have had their turn before the requests go.
    Emplace<AudioCleanupSystems>(contexts);
}

}  // namespace Core::Audio
