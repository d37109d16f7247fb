/*
 * Assembles the sound feature: both request listeners work on the audio context, while the button
 * system gets the input context and the audio config.
 */
#include "src/audio/sounds/sounds_group_systems.h"

#include "src/audio/sounds/play_button_sound_react_system.h"
#include "src/audio/sounds/request_play_sound_listener_system.h"
#include "src/audio/sounds/request_stop_play_sound_listener_system.h"

namespace Core::Audio {

SoundsGroupSystems::SoundsGroupSystems(AudioContext& audioContext, InputContext& inputContext,
                                       const AudioConfig& audioConfig) {
    Emplace<RequestPlaySoundListenerSystem>(audioContext);
    Emplace<RequestStopPlaySoundListenerSystem>(audioContext);
    Emplace<PlayButtonSoundReactSystem>(inputContext, audioConfig);
}

}  // namespace Core::Audio
