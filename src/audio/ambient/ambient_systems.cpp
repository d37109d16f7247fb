/*
 * Plays and stops ambient clips in answer to request entities. Both systems take the list of
 * ambient channels once, when they are built, so the channel pool has to exist before them. A
 * request passes the trigger and then the filter, and Execute acts directly on the channels' audio
 * sources. Neither system destroys the requests or changes a channel entity.
 */
#include "src/audio/ambient/ambient_systems.h"

#include "engine/audio/audio_source.h"
#include "generated/contexts.h"
#include "src/audio/channels.h"

namespace Core::Audio::Ambient {

RequestPlayAmbientListenerSystem::RequestPlayAmbientListenerSystem(AudioContext& audioContext)
    : ReactiveSystem(audioContext),
      _ambientChannels(ChannelsInCreationOrder(audioContext, AudioMatcher::AmbientChannel())) {}

std::unique_ptr<ecs::Collector> RequestPlayAmbientListenerSystem::GetTrigger(
    ecs::Context& context) {
    return std::make_unique<ecs::Collector>(context.GetGroup(AudioMatcher::RequestPlayAmbient()),
                                            ecs::GroupEvent::Added);
}

bool RequestPlayAmbientListenerSystem::Filter(AudioEntity& entity) {
    // The component is tested again because the entity may have lost it between being collected
    // and being handled.
    return entity.hasRequestPlayAmbient() && entity.requestPlayAmbient()->value != nullptr;
}

void RequestPlayAmbientListenerSystem::Execute(std::vector<AudioEntity*>& entities) {
    if (_ambientChannels.empty()) {
        return;
    }
    // Further requests of the same frame are dropped, not queued. The front element is there
    // because a reactive system executes only with entities that passed its filter.
    const AudioEntity& request = *entities.front();
    engine::AudioSource& source = *_ambientChannels.front()->ambientChannel()->value;
    if (source.isPlaying()) {
        source.Stop();
    }
    // Every setting is written anew for each request, so nothing carries over from the clip played
    // before. A request without the loop flag therefore plays once, even though the channel's
    // source was created looping.
    source.clip(request.requestPlayAmbient()->value);
    source.loop(request.isLoop());
    source.volume(VolumeOrDefault(request));
    source.pitch(PitchOrDefault(request));
    source.Play();
}

RequestStopPlayAmbientListenerSystem::RequestStopPlayAmbientListenerSystem(
    AudioContext& audioContext)
    : ReactiveSystem(audioContext),
      _ambientChannels(ChannelsInCreationOrder(audioContext, AudioMatcher::AmbientChannel())) {}

std::unique_ptr<ecs::Collector> RequestStopPlayAmbientListenerSystem::GetTrigger(
    ecs::Context& context) {
    return std::make_unique<ecs::Collector>(
        context.GetGroup(AudioMatcher::RequestStopPlayAmbient()), ecs::GroupEvent::Added);
}

bool RequestStopPlayAmbientListenerSystem::Filter(AudioEntity& entity) {
    return entity.hasRequestStopPlayAmbient() && entity.requestStopPlayAmbient()->value != nullptr;
}

void RequestStopPlayAmbientListenerSystem::Execute(std::vector<AudioEntity*>& entities) {
    // Each request is checked against every channel, so several clips can be stopped in one frame.
    // The source keeps its clip after Stop, so a repeated request matches it again.
    for (AudioEntity* request : entities) {
        for (AudioEntity* channel : _ambientChannels) {
            engine::AudioSource& source = *channel->ambientChannel()->value;
            if (source.clip() == request->requestStopPlayAmbient()->value) {
                source.Stop();
            }
        }
    }
}

AmbientGroupSystems::AmbientGroupSystems(AudioContext& audioContext) {
    // Play is added before stop, so when both requests for one clip arrive in the same frame, the
    // clip is started and then stopped.
    Emplace<RequestPlayAmbientListenerSystem>(audioContext);
    Emplace<RequestStopPlayAmbientListenerSystem>(audioContext);
}

}  // namespace Core::Audio::Ambient
