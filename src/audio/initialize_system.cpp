/*
 * Creates the scene objects and audio sources for sound, music and ambience, and one entity per
 * source through which the other audio systems reach it. The entities hold plain pointers to the
 * sources, so the scene objects must live as long as the channels are in use. The order of
 * creation counts, because channels are later numbered by it.
 */
#include "src/audio/initialize_system.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"
#include "generated/contexts.h"
#include "src/core/configs/audio_config.h"

namespace Core::Audio {
namespace {

engine::AudioSource& AddSource(engine::SceneObject& holder, bool loop) {
    engine::AudioSource& source = holder.AddBehaviour<engine::AudioSource>();
    source.playOnAwake(false);
    source.loop(loop);
    return source;
}

// Volume and pitch are present from the start, so a first fade begins at full volume.
AudioEntity& CreateChannel(AudioContext& context) {
    AudioEntity& channel = *context.CreateEntity();
    channel.AddVolume(1.0f);
    channel.AddPitch(1.0f);
    return channel;
}

}  // namespace

InitializeSystem::InitializeSystem(AudioContext& audioContext) {
    engine::Scene& scene = engine::Scene::current();
    engine::SceneObject& root = scene.CreateObject(AudioConfig::AudioListenerObjectName);
    root.AddBehaviour<engine::AudioListener>();
    AudioEntity& listener = *audioContext.CreateEntity();
    listener.AddAudioListener(&root);
    listener.AddSoundChannelIndex(0);
    // Music channel 0 is the main track, so the side channels begin at 1.
    listener.AddSideMusicChannelIndex(1);

    engine::SceneObject& sounds =
        scene.CreateObject(AudioConfig::SoundChannelsObjectName, &root.transform());
    for (int i = 0; i < AudioConfig::SoundChannelsCount; ++i) {
        engine::AudioSource& source = AddSource(sounds, false);
        CreateChannel(audioContext).AddSoundChannel(&source);
    }

    engine::SceneObject& music =
        scene.CreateObject(AudioConfig::MusicChannelsObjectName, &root.transform());
    for (int i = 0; i < AudioConfig::MusicChannelsCount; ++i) {
        engine::AudioSource& source = AddSource(music, false);
        AudioEntity& channel = CreateChannel(audioContext);
        channel.AddMusicChannel(&source);
        // Only the first music channel made gets the main mark, which keeps it at index 0 of the
        // music list.
        if (i == 0) {
            channel.isMainTrackMusic(true);
        } else {
            channel.isSideTrackMusic(true);
        }
    }

    engine::SceneObject& ambient =
        scene.CreateObject(AudioConfig::AmbientChannelObjectName, &root.transform());
    for (int i = 0; i < AudioConfig::AmbientChannelsCount; ++i) {
        // Only ambient sources are created looping; a play request later sets the loop flag
        // afresh.
        engine::AudioSource& source = AddSource(ambient, true);
        CreateChannel(audioContext).AddAmbientChannel(&source);
    }
}

}  // namespace Core::Audio
