/*
 * Lookup helpers shared by the audio systems: they find channel entities, reach the audio source
 * behind one, and read its volume and pitch with a fallback.
 */
#include "src/audio/channels.h"

#include <algorithm>

#include "generated/contexts.h"

namespace Core::Audio {

std::vector<AudioEntity*> ChannelsInCreationOrder(AudioContext& context,
                                                  const ecs::Matcher& matcher) {
    std::vector<AudioEntity*> channels;
    context.GetGroup(matcher).GetEntities(channels);
    // The sort makes positions dependable whatever order the group hands its entities out in: the
    // first music channel made, which is the main track, is at index 0.
    std::sort(channels.begin(), channels.end(), [](const AudioEntity* a, const AudioEntity* b) {
        return a->creationIndex() < b->creationIndex();
    });
    return channels;
}

AudioEntity* ListenerEntity(AudioContext& context) {
    return static_cast<AudioEntity*>(
        context.GetGroup(AudioMatcher::AudioListener()).GetSingleEntity());
}

engine::AudioSource* ChannelSource(const AudioEntity& channel) {
    // The kinds are tried in turn, and the first component found decides. The pool gives each
    // channel just one of them.
    if (const auto* c = channel.soundChannel()) {
        return c->value;
    }
    if (const auto* c = channel.musicChannel()) {
        return c->value;
    }
    if (const auto* c = channel.ambientChannel()) {
        return c->value;
    }
    return nullptr;
}

float VolumeOrDefault(const AudioEntity& entity) {
    const auto* volume = entity.volume();
    return volume != nullptr ? volume->value : 1.0f;
}

float PitchOrDefault(const AudioEntity& entity) {
    const auto* pitch = entity.pitch();
    return pitch != nullptr ? pitch->value : 1.0f;
}

}  // namespace Core::Audio
