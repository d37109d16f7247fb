/*
 * Sets up the audio systems for a test over a temporary assets folder, a scene and a recording
 * device. Build writes the config, loads the catalogues and initialises the systems; Frame then
 * moves the clock, runs the systems and steps the audio, and the helpers look up channels or place
 * requests in the shared contexts. The contexts, the catalogues, the current scene and the audio
 * device are reached through statics, so the destructor puts them back for the next test.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ecs/systems.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/wav.h"
#include "engine/headless/recording_audio_device.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "generated/cleanup_systems.h"
#include "generated/contexts.h"
#include "src/audio/audio_systems.h"
#include "src/core/configs/audio_config.h"
#include "src/core/configs/configs_catalogs_manager.h"
#include "tests/common/temp_dir.h"

// A WAV file of a steady level at 1000 samples a second, so its length is exact in seconds.
inline std::string TestWav(double seconds) {
    engine::WavData wav;
    wav.channels = 1;
    wav.frequency = 1000;
    // Adding 0.5 before the cast rounds to the nearest sample, so 0.1 s gives 100 samples and 2.5
    // s gives 2500 even if the product lands just below a whole number.
    wav.samples.assign(static_cast<std::size_t>(seconds * 1000.0 + 0.5), 1000);
    const std::vector<std::uint8_t> bytes = engine::WriteWav(wav);
    return std::string(bytes.begin(), bytes.end());
}

// The audio group on its own, with the cleanups that follow it in the pipeline, over a temporary
// assets folder holding a catalogue and short clips. Frames are exactly 1/60 s.
class AudioSystemsTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    AudioSystemsTest() {
        engine::Resources::SetRoot(assets.path());
        engine::Scene::SetCurrent(&scene);
        engine::Audio::SetDevice(&device);
        for (const char* name : {"a", "b", "c", "d"}) {
            rs_test::TempDir::Write(assets / (std::string("sounds/") + name + ".wav"),
                                    TestWav(1.0));
        }
        rs_test::TempDir::Write(assets / "sounds/theme.wav", TestWav(20.0));
        rs_test::TempDir::Write(assets / "sounds/win.wav", TestWav(2.5));
        rs_test::TempDir::Write(assets / "sounds/fail.wav", TestWav(1.5));
        rs_test::TempDir::Write(assets / "sounds/click.wav", TestWav(0.1));
    }
    // The order matters: the systems go while the scene and contexts they work on still stand, and
    // the scene's sources go while the device is still set. The scene and the device are members,
    // so the engine's pointers to them are cleared before they are destroyed.
    ~AudioSystemsTest() override {
        systems.reset();
        scene.Clear();
        engine::Scene::SetCurrent(nullptr);
        engine::Audio::SetDevice(nullptr);
        contexts().Reset();
        Core::Configs::ConfigsCatalogsManager::Reset();
    }

    // The audio config's members, as JSON text, inside the game catalogue.
    void WriteConfig(const std::string& audioMembers) {
        // audioMembers is pasted in after the type entry and its comma, so it must hold at least
        // one member and end without a comma to give valid JSON.
        rs_test::TempDir::Write(assets / "configs/game.catalog.json",
                                R"({"type": "GameConfigsCatalog", "configs": {"audioConfig": {)"
                                R"("type": "Core.Audio.AudioConfig", )" +
                                    audioMembers + "}}}");
    }

    static constexpr const char* kConfig =
        R"("buttonSound": {"clip": "sounds/click.wav", "volume": 0.7, "pitch": 1.2},
           "mainThemeMusic": "sounds/theme.wav", "winMusic": "sounds/win.wav",
           "failMusic": "sounds/fail.wav", "fadeInTime": 1.0, "fadeInVolume": 0.3,
           "fadeOutTime": 0.5, "fadeOutVolume": 1.0)";

    // Has to run before the first Frame, which uses systems without a check. The catalogues are
    // loaded before the systems are made, so the config is there from their first use.
    void Build(const std::string& audioMembers = kConfig) {
        WriteConfig(audioMembers);
        Core::Configs::ConfigsCatalogsManager::LoadCatalogs();
        systems = std::make_unique<ecs::Systems>();
        systems->Emplace<Core::Audio::AudioSystems>(contexts());
        systems->Emplace<InputCleanupSystems>(contexts());
        systems->Emplace<StateCleanupSystems>(contexts());
        systems->Initialize();
    }

    // The clock moves first, so the systems see the new time. The audio step comes last, so a
    // sound started in Execute already plays for this frame's delta.
    void Frame(float delta = kFrame) {
        engine::Time::BeginFrame(delta, engine::Time::realtimeSinceStartup() + delta);
        systems->Execute();
        systems->Cleanup();
        engine::Audio::Step(engine::Time::unscaledDeltaTime());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }

    static Contexts& contexts() { return Contexts::sharedInstance(); }
    static engine::AudioClip* Clip(const std::string& name) {
        // Loading an asset again gives the same clip object, so the pointer can be compared with
        // the one a source or the config holds.
        return engine::AudioClip::Load("sounds/" + name + ".wav");
    }
    static const Core::Audio::AudioConfig& config() {
        // Dereferenced without a check, so the catalogues must have been loaded first, by Build or
        // by the test itself.
        return *Core::Configs::ConfigsCatalogsManager::GetConfig<Core::Audio::AudioConfig>();
    }

    // Channels of a kind in the order they were made.
    static std::vector<AudioEntity*> Channels(const ecs::Matcher& matcher) {
        std::vector<AudioEntity*> channels;
        contexts().audio.GetGroup(matcher).GetEntities(channels);
        // Sorting by creation index lets a channel number stand for the same channel from call to
        // call, whatever order the group uses.
        std::sort(channels.begin(), channels.end(),
                  [](auto* a, auto* b) { return a->creationIndex() < b->creationIndex(); });
        return channels;
    }
    static engine::AudioSource& SoundSource(int n) {
        // n counts from 0 and must be below the number of sound channels, since the index is not
        // checked.
        return *Channels(AudioMatcher::SoundChannel())[static_cast<std::size_t>(n)]
                    ->soundChannel()
                    ->value;
    }
    static AudioEntity& MusicChannel(int n) {
        return *Channels(AudioMatcher::MusicChannel())[static_cast<std::size_t>(n)];
    }
    static engine::AudioSource& MusicSource(int n) {
        return *MusicChannel(n).musicChannel()->value;
    }
    static AudioEntity& Listener() {
        return *static_cast<AudioEntity*>(
            contexts().audio.GetGroup(AudioMatcher::AudioListener()).GetSingleEntity());
    }

    // A sound request as other parts make one.
    static AudioEntity& RequestSound(engine::AudioClip* clip, std::optional<float> volume = {},
                                     std::optional<float> pitch = {}, bool loop = false) {
        AudioEntity& e = *contexts().audio.CreateEntity();
        // An empty optional leaves the component off altogether, which is not the same request as
        // one with a volume of 1.
        if (volume) {
            e.AddVolume(*volume);
        }
        if (pitch) {
            e.AddPitch(*pitch);
        }
        if (loop) {
            e.isLoop(true);
        }
        // Added last, so the entity already has its volume, pitch and loop when it becomes a
        // request.
        e.AddRequestPlaySound(clip);
        return e;
    }

    // How often a source was started, from the device's record.
    int Plays(const engine::AudioSource& source) const {
        int n = 0;
        for (const engine::AudioEvent& e : device.EventsOf(source)) {
            // Starting a source that is still playing records another Play, so restarts are
            // counted too.
            n += e.kind == engine::AudioEvent::Kind::Play ? 1 : 0;
        }
        return n;
    }

    rs_test::TempDir assets;
    engine::Scene scene;
    engine::RecordingAudioDevice device;
    std::unique_ptr<ecs::Systems> systems;
};
