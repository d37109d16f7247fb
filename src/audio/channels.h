#pragma once

#include <vector>

#include "ecs/matcher.h"

class AudioContext;
class AudioEntity;

namespace engine {
class AudioSource;
}

namespace Core::Audio {

// The channels of a kind in the order they were made. The pool never changes after start, so
// systems take this list once, when they are built; "the n-th channel" means its n-th member.
std::vector<AudioEntity*> ChannelsInCreationOrder(AudioContext& context,
                                                  const ecs::Matcher& matcher);

// The one entity carrying the channel pool's listener and its two rotation indices.
AudioEntity* ListenerEntity(AudioContext& context);

// The source of a sound, music or ambient channel; null for any other entity.
engine::AudioSource* ChannelSource(const AudioEntity& channel);

// A request's or channel's volume and pitch; 1.0 when the entity has none.
float VolumeOrDefault(const AudioEntity& entity);
float PitchOrDefault(const AudioEntity& entity);

}  // namespace Core::Audio
