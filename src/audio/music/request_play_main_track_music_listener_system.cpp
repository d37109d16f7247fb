/*
 * Serves requests for the main track by driving the audio source of one channel, which is looked
 * up once at construction. The filter drops entities that no longer carry the request.
 */
#include "src/audio/music/request_play_main_track_music_listener_system.h"

#include "engine/audio/audio_source.h"
#include "generated/contexts.h"
#include "src/audio/channels.h"
#include "src/audio/music/main_track.h"

namespace Core::Audio::Music {

RequestPlayMainTrackMusicListenerSystem::RequestPlayMainTrackMusicListenerSystem(
    AudioContext& audioContext)
    : ReactiveSystem(audioContext), _mainTrackMusicChannelEntity(MainTrackEntity(audioContext)) {}

std::unique_ptr<ecs::Collector> RequestPlayMainTrackMusicListenerSystem::GetTrigger(
    ecs::Context& context) {
    return std::make_unique<ecs::Collector>(
        context.GetGroup(AudioMatcher::RequestPlayMainTrackMusic()), ecs::GroupEvent::Added);
}

bool RequestPlayMainTrackMusicListenerSystem::Filter(AudioEntity& entity) {
    return entity.hasRequestPlayMainTrackMusic();
}

void RequestPlayMainTrackMusicListenerSystem::Execute(std::vector<AudioEntity*>& entities) {
    // back() needs at least one collected entity.
    const AudioEntity& request = *entities.back();
    engine::AudioClip* clip = request.requestPlayMainTrackMusic()->value;
    engine::AudioSource& source = *_mainTrackMusicChannelEntity->musicChannel()->value;
    // Only the clip is compared, so a request with another volume or loop setting changes nothing
    // while that clip plays. A channel that holds the clip but is not playing starts it again.
    if (source.isPlaying() && source.clip() == clip) {
        return;
    }
    if (source.isPlaying()) {
        source.Stop();
    }
    source.clip(clip);
    source.loop(request.isLoop());
    source.volume(VolumeOrDefault(request));
    source.Play();
}

}  // namespace Core::Audio::Music
