/*
 * Plays side tracks on a pool of channels used in rotation and asks the main track to fade down
 * under each. The number of the next channel lives on the listener entity, so it lasts between
 * frames. The clip length written on the channel is what the countdown system shortens and the
 * stop system removes.
 */
#include "src/audio/music/request_play_side_track_music_listener_system.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "generated/contexts.h"
#include "src/audio/channels.h"
#include "src/audio/music/main_track.h"
#include "src/core/configs/audio_config.h"

namespace Core::Audio::Music {

RequestPlaySideTrackMusicListenerSystem::RequestPlaySideTrackMusicListenerSystem(
    AudioContext& audioContext, const Core::Audio::AudioConfig& audioConfig)
    : ReactiveSystem(audioContext),
      _listener(ListenerEntity(audioContext)),
      _mainTrackEntity(MainTrackEntity(audioContext)),
      _sideTrackChannels(ChannelsInCreationOrder(
          audioContext, AudioMatcher::AllOf({AudioComponentsLookup::MusicChannel,
                                             AudioComponentsLookup::SideTrackMusic}))),
      _audioConfig(audioConfig) {}

std::unique_ptr<ecs::Collector> RequestPlaySideTrackMusicListenerSystem::GetTrigger(
    ecs::Context& context) {
    return std::make_unique<ecs::Collector>(
        context.GetGroup(AudioMatcher::RequestPlaySideTrackMusic()), ecs::GroupEvent::Added);
}

bool RequestPlaySideTrackMusicListenerSystem::Filter(AudioEntity& entity) {
    return entity.hasRequestPlaySideTrackMusic();
}

void RequestPlaySideTrackMusicListenerSystem::Execute(std::vector<AudioEntity*>& entities) {
    const int count = static_cast<int>(_sideTrackChannels.size());
    if (count == 0) {
        return;
    }
    for (AudioEntity* request : entities) {
        // Read anew for each request, because the previous pass may have moved it. With three
        // channels and the index at 3, two requests in one frame use channel 3 and then channel 1.
        int n = _listener->sideMusicChannelIndex()->value;
        if (n < 1 || n > count) {
            n = 1;  // only this system moves the index; keep a stray value inside the pool
        }
        AudioEntity& channel = *_sideTrackChannels[static_cast<std::size_t>(n - 1)];
        engine::AudioSource& source = *channel.musicChannel()->value;
        if (source.isPlaying()) {
            source.Stop();
        }
        engine::AudioClip* clip = request->requestPlaySideTrackMusic()->value;
        // The channel is already silent here, but a clip length left on it stays, so its countdown
        // still brings the main track back.
        if (clip == nullptr) {
            continue;
        }
        source.clip(clip);
        source.loop(false);
        source.volume(VolumeOrDefault(*request));
        source.Play();
        // Overwrites what was left from an interrupted track, so the countdown starts at the new
        // clip's full length.
        channel.ReplaceClipLength(clip->length());
        _listener->ReplaceSideMusicChannelIndex(n + 1 > count ? 1 : n + 1);
        RequestMainTrackFade(*_mainTrackEntity, _audioConfig.FadeInTime(),
                             _audioConfig.FadeInVolume());
    }
}

}  // namespace Core::Audio::Music
