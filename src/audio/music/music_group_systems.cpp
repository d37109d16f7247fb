/*
 * Sets up the music systems in the order they work together. The state listeners create play
 * requests, the countdown of running side tracks advances, and the listeners that play and stop
 * tracks come last.
 */
#include "src/audio/music/music_group_systems.h"

#include "generated/contexts.h"
#include "src/audio/music/request_play_main_track_music_listener_system.h"
#include "src/audio/music/request_play_side_track_music_listener_system.h"
#include "src/audio/music/request_stop_music_listener_systems.h"
#include "src/audio/music/side_track_clip_length_system.h"
#include "src/audio/music/state_music_listener_systems.h"

namespace Core::Audio::Music {

MusicGroupSystems::MusicGroupSystems(AudioContext& audioContext, StateContext& stateContext,
                                     const Core::Audio::AudioConfig& audioConfig) {
    Emplace<PlayMainTrackOnMainMenuListenerSystem>(audioContext, stateContext, audioConfig);
    Emplace<PlayMusicWinListenerSystem>(audioContext, stateContext, audioConfig);
    Emplace<PlayMusicFailListenerSystem>(audioContext, stateContext, audioConfig);
    // The countdown comes before the side track player, so a clip length set in this frame is
    // first shortened in the next. A new side track's fade down also replaces a fade back from a
    // countdown that ended in the same frame.
    Emplace<SideTrackClipLengthSystem>(audioContext, audioConfig);
    Emplace<RequestPlayMainTrackMusicListenerSystem>(audioContext);
    Emplace<RequestPlaySideTrackMusicListenerSystem>(audioContext, audioConfig);
    // Stops come after plays, so a play and a stop of the same clip in one frame end silent.
    Emplace<RequestStopPlayMainTrackMusicListenerSystem>(audioContext);
    Emplace<RequestStopPlaySideTrackMusicListenerSystem>(audioContext, audioConfig);
}

}  // namespace Core::Audio::Music
