/*
 * Stops music by clip: a channel is stopped when its source holds the very clip object the request
 * names. The main track system checks one channel and asks for no fade. The side track system
 * searches its whole pool, and also ends the countdown and brings the main track back.
 */
#include "src/audio/music/request_stop_music_listener_systems.h"

#include "engine/audio/audio_source.h"
#include "generated/contexts.h"
#include "src/audio/channels.h"
#include "src/audio/music/main_track.h"
#include "src/core/configs/audio_config.h"

namespace Core::Audio::Music {

RequestStopPlayMainTrackMusicListenerSystem::RequestStopPlayMainTrackMusicListenerSystem(
    AudioContext& audioContext)
    : ReactiveSystem(audioContext), _mainTrackMusicChannelEntity(MainTrackEntity(audioContext)) {}

std::unique_ptr<ecs::Collector> RequestStopPlayMainTrackMusicListenerSystem::GetTrigger(
    ecs::Context& context) {
    return std::make_unique<ecs::Collector>(
        context.GetGroup(AudioMatcher::RequestStopPlayMainTrackMusic()), ecs::GroupEvent::Added);
}

// A request without a clip has to be dropped here, since null would compare equal to a source that
// has no clip.
bool RequestStopPlayMainTrackMusicListenerSystem::Filter(AudioEntity& entity) {
    return entity.hasRequestStopPlayMainTrackMusic() &&
           entity.requestStopPlayMainTrackMusic()->value != nullptr;
}

void RequestStopPlayMainTrackMusicListenerSystem::Execute(std::vector<AudioEntity*>& entities) {
    engine::AudioSource& source = *_mainTrackMusicChannelEntity->musicChannel()->value;
    for (AudioEntity* request : entities) {
        // If the channel has moved on to another clip by now, the request does nothing.
        if (source.clip() == request->requestStopPlayMainTrackMusic()->value) {
            source.Stop();
        }
    }
}

RequestStopPlaySideTrackMusicListenerSystem::RequestStopPlaySideTrackMusicListenerSystem(
    AudioContext& audioContext, const Core::Audio::AudioConfig& audioConfig)
    : ReactiveSystem(audioContext),
      _mainTrackEntity(MainTrackEntity(audioContext)),
      _sideTrackChannels(ChannelsInCreationOrder(
          audioContext, AudioMatcher::AllOf({AudioComponentsLookup::MusicChannel,
                                             AudioComponentsLookup::SideTrackMusic}))),
      _audioConfig(audioConfig) {}

std::unique_ptr<ecs::Collector> RequestStopPlaySideTrackMusicListenerSystem::GetTrigger(
    ecs::Context& context) {
    return std::make_unique<ecs::Collector>(
        context.GetGroup(AudioMatcher::RequestStopPlaySideTrackMusic()), ecs::GroupEvent::Added);
}

bool RequestStopPlaySideTrackMusicListenerSystem::Filter(AudioEntity& entity) {
    return entity.hasRequestStopPlaySideTrackMusic() &&
           entity.requestStopPlaySideTrackMusic()->value != nullptr;
}

void RequestStopPlaySideTrackMusicListenerSystem::Execute(std::vector<AudioEntity*>& entities) {
    for (AudioEntity* request : entities) {
        const engine::AudioClip* clip = request->requestStopPlaySideTrackMusic()->value;
        for (AudioEntity* channel : _sideTrackChannels) {
            engine::AudioSource& source = *channel->musicChannel()->value;
            if (source.clip() != clip) {
                continue;
            }
            source.Stop();
            // The countdown system removes the length without touching the source, so a channel
            // can still hold the clip after its countdown ended. The fade back was asked for then,
            // and is not asked for again. A second request for the same clip in this frame finds
            // no length either.
            if (channel->hasClipLength()) {
                channel->RemoveClipLength();
                // This system comes after the side track player, so the request replaces a fade
                // down asked for earlier in the frame. A side track played and stopped in one
                // frame leaves only the fade back pending.
                RequestMainTrackFade(*_mainTrackEntity, _audioConfig.FadeOutTime(),
                                     _audioConfig.FadeOutVolume());
            }
        }
    }
}

}  // namespace Core::Audio::Music
