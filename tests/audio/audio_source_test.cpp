/*
 * Tests the playing of an AudioSource frame by frame, then the loading of an AudioClip from the
 * assets. A playing test makes a clip in memory, starts it on a source in a scene and runs frames
 * of 1/60 s through PlayerLoop, then reads the outcome from isPlaying and from the events the
 * device recorded in order. Those clips have 600 samples a second, so a frame takes 10 samples and
 * lengths come out exact. The loading tests have a fixture of their own, with a temporary folder
 * as the assets root.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/wav.h"
#include "engine/headless/recording_audio_device.h"
#include "engine/runtime/player_loop.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "tests/common/temp_dir.h"

namespace {

using engine::AudioEvent;
using Kind = AudioEvent::Kind;

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        engine::Audio::SetDevice(&device);
        engine::Scene::SetCurrent(&scene);
        source = &scene.CreateObject("speaker").AddBehaviour<engine::AudioSource>();
    }
    // The scene is cleared while the device is still set. Both are members, so the engine's
    // pointers to them are taken back before they are destroyed.
    ~AudioSourceTest() override {
        scene.Clear();
        engine::Scene::SetCurrent(nullptr);
        engine::Audio::SetDevice(nullptr);
    }

    // One headless frame of exactly 1/60 s.
    void Frame() {
        // Real time moves on by the same 1/60 s as the frame's delta, so the test does not depend
        // on how fast it runs.
        engine::Time::BeginFrame(1.0f / 60.0f, engine::Time::realtimeSinceStartup() + 1.0 / 60.0);
        engine::PlayerLoop::RunFrame(scene);
    }
    // Frames run until the source stops, counting the frame in which it was started as 1.
    int FramesUntilStopped(int limit = 10000) {
        // The limit keeps a source that never stops from hanging the test; the -1 returned then
        // matches no expected frame count.
        for (int n = 1; n <= limit; ++n) {
            Frame();
            if (!source->isPlaying()) {
                return n;
            }
        }
        return -1;
    }
    std::vector<Kind> Kinds() const {
        std::vector<Kind> kinds;
        for (const AudioEvent& e : device.EventsOf(*source)) {
            // Clip and frame number are left out, so a test can compare the order of events alone.
            kinds.push_back(e.kind);
        }
        return kinds;
    }

    engine::RecordingAudioDevice device;
    engine::Scene scene;
    engine::AudioSource* source = nullptr;
};

struct LengthCase {
    std::string name;
    int frames;  // the clip's length in frames of 1/60 s
    float pitch;
    // The clip's length divided by the size of the pitch, such as 30 / 0.5 = 60.
    int framesPlaying;
};
void PrintTo(const LengthCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayLength : public AudioSourceTest, public ::testing::WithParamInterface<LengthCase> {};

// The source is started before the first frame's Update ends, so a clip of n frames' length is
// heard in frames 1..n and isPlaying is false from frame n on (after that frame's audio step).
TEST_P(PlayLength, IsPlayingTurnsFalseInTheFirstFrameAtOrPastTheClipsLength) {
    const LengthCase& c = GetParam();
    // 600 samples a second: one frame is exactly 10 samples.
    engine::AudioClip clip("tone", 1, 600, std::vector<std::int16_t>(10 * c.frames, 100));
    // The clip is a local and dies before the fixture's source, which lets go of it at that point.
    source->clip(&clip);
    source->pitch(c.pitch);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(FramesUntilStopped(), c.framesPlaying);
    // End is recorded when a clip runs out by itself; a call of Stop is recorded as Stop.
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::End}));
    // The device must note the end in the same frame in which isPlaying turned false.
    EXPECT_EQ(device.events().back().frame, c.framesPlaying);
}

// Only the size of the pitch counts: 60 frames at 2 take 60 / 2 = 30, and at -2 they take 30 as
// well. The names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Clips, PlayLength,
    ::testing::Values(LengthCase{"OneFrame", 1, 1.0f, 1},
                      LengthCase{"TwoAndAHalfSeconds", 150, 1.0f, 150},
                      LengthCase{"HalfPitchTakesTwiceAsLong", 30, 0.5f, 60},
                      LengthCase{"DoublePitchTakesHalfAsLong", 60, 2.0f, 30},
                      LengthCase{"NegativePitchPlaysAtItsSize", 60, -2.0f, 30}),
    [](const ::testing::TestParamInfo<LengthCase>& info) { return info.param.name; });

TEST_F(AudioSourceTest, LoopingClipPlaysOnUntilStopped) {
    // Ten samples last a single frame, so the 30 frames below go past the clip's end again and
    // again.
    engine::AudioClip clip("loop", 1, 600, std::vector<std::int16_t>(10, 1));
    source->clip(&clip);
    source->loop(true);
    source->Play();
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // Going round the loop records neither an End nor another Play.
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::Stop}));
}

TEST_F(AudioSourceTest, PlayAgainStartsOverAndANewClipStopsTheOldOne) {
    engine::AudioClip a("a", 1, 600, std::vector<std::int16_t>(100, 1));
    engine::AudioClip b("b", 1, 600, std::vector<std::int16_t>(100, 1));
    source->clip(&a);
    source->Play();
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(source->time(), 2.0f / 60.0f);
    // Playing again puts the position back to 0 and records a second Play with no Stop in between.
    source->Play();
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    // Changing the clip stops a playing source, and the Stop event still names the old clip.
    source->clip(&b);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    std::vector<AudioEvent> events = device.EventsOf(*source);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, Kind::Play);
    EXPECT_EQ(events[1].kind, Kind::Play);
    // The restart came after two whole frames and before the third, so it carries the number 2.
    EXPECT_EQ(events[1].frame, 2);
    EXPECT_EQ(events[2].kind, Kind::Stop);
    EXPECT_EQ(events[2].clip, &a);
    EXPECT_EQ(events[3].kind, Kind::Play);
    EXPECT_EQ(events[3].clip, &b);
}

TEST_F(AudioSourceTest, SettingsAreClampedAndPlayWithoutAClipDoesNothing) {
    source->volume(1.5f);
    EXPECT_EQ(source->volume(), 1.0f);
    source->volume(-1.0f);
    EXPECT_EQ(source->volume(), 0.0f);
    // NaN compares false with both limits of the range 0 to 1, yet the volume must end as 0 and
    // not stay NaN.
    source->volume(std::nanf(""));
    EXPECT_EQ(source->volume(), 0.0f);
    source->pitch(5.0f);
    EXPECT_EQ(source->pitch(), 3.0f);
    // No clip was ever set, so Play must neither start the source nor leave anything in the
    // device's record.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(device.events().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysTheClipWhenTheSourceIsAdded) {
    engine::AudioClip clip("c", 1, 600, std::vector<std::int16_t>(100, 1));
    struct Preset : engine::AudioSource {
        // The clip is set in the constructor because it has to be there when AddBehaviour wakes
        // the source; setting it afterwards would be too late.
        explicit Preset(engine::AudioClip* c) { clip(c); }
    };
    auto& awake = scene.CreateObject("a").AddBehaviour<Preset>(&clip);
    EXPECT_TRUE(awake.isPlaying());
    // Preset leaves playOnAwake alone and still plays, so the setting is on by default; this type
    // turns it off.
    struct Quiet : engine::AudioSource {
        explicit Quiet(engine::AudioClip* c) {
            clip(c);
            playOnAwake(false);
        }
    };
    EXPECT_FALSE(scene.CreateObject("b").AddBehaviour<Quiet>(&clip).isPlaying());
}

TEST_F(AudioSourceTest, AClipThatGoesIsLetGoByItsSourcesAndADestroyedSourceStopsPlaying) {
    auto clip = std::make_unique<engine::AudioClip>("c", 1, 600, std::vector<std::int16_t>(100, 1));
    source->clip(clip.get());
    source->Play();
    // The clip is destroyed while it plays. The source must drop its pointer, which would
    // otherwise dangle, and stop.
    clip.reset();
    EXPECT_EQ(source->clip(), nullptr);
    EXPECT_FALSE(source->isPlaying());
    Frame();  // nothing left to step on

    engine::AudioClip other("o", 1, 600, std::vector<std::int16_t>(100, 1));
    source->clip(&other);
    source->Play();
    EXPECT_EQ(engine::Audio::playingCount(), 1);
    scene.Destroy(source->sceneObject());
    // A frame is run before the count is read, so that the destroy has taken effect.
    Frame();
    EXPECT_EQ(engine::Audio::playingCount(), 0);
}

TEST_F(AudioSourceTest, ListenersAreCountedWhileTheyLive) {
    // main is static, so this also shows that no listener was left over from an earlier test.
    EXPECT_EQ(engine::AudioListener::main(), nullptr);
    auto& ears = scene.CreateObject("ears").AddBehaviour<engine::AudioListener>();
    EXPECT_EQ(engine::AudioListener::main(), &ears);
    EXPECT_EQ(engine::AudioListener::count(), 1);
    scene.Destroy(ears.sceneObject());
    Frame();
    EXPECT_EQ(engine::AudioListener::count(), 0);
}

// ---- clips from the assets ----

class AudioClipLoad : public ::testing::Test {
protected:
    AudioClipLoad() { engine::Resources::SetRoot(dir.path()); }
    void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) const {
        // TempDir::Write takes text, so the bytes go through a std::string, which holds zero bytes
        // as well.
        rs_test::TempDir::Write(dir / path, std::string(bytes.begin(), bytes.end()));
    }
    rs_test::TempDir dir;
};

TEST_F(AudioClipLoad, AWavAssetIsDecodedOnceWithItsLength) {
    engine::WavData wav;
    wav.channels = 1;
    wav.frequency = 22050;
    wav.samples.assign(11025, 7);
    Write("sounds/half.wav", engine::WriteWav(wav));
    engine::AudioClip* clip = engine::AudioClip::Load("sounds/half.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "sounds/half.wav");
    EXPECT_EQ(clip->samples(), 11025);
    EXPECT_EQ(clip->frequency(), 22050);
    // 11025 samples at 22050 a second last half a second.
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    // The second load returns the clip already held and does not decode the file anew.
    EXPECT_EQ(engine::AudioClip::Load("sounds/half.wav"), clip);
}

// path is what is asked for, and why is a piece of the expected error text.
struct BadClip {
    std::string name;
    std::string path;
    std::string why;
};
void PrintTo(const BadClip& c, std::ostream* os) {
    *os << c.name;
}

class AudioClipRefuse : public AudioClipLoad, public ::testing::WithParamInterface<BadClip> {};

TEST_P(AudioClipRefuse, NamesTheAssetAndWhatIsWrong) {
    // The two bad entries are made for every case: a file of two bytes that is no sound, and a
    // folder whose name ends like a sound's.
    Write("sounds/text.wav", std::vector<std::uint8_t>{'h', 'i'});
    std::filesystem::create_directories(dir.path() / "sounds" / "folder.wav");
    std::string error;
    EXPECT_EQ(engine::AudioClip::Load(GetParam().path, error), nullptr);
    EXPECT_NE(error.find(GetParam().why), std::string::npos) << error;
}

// The path with .. must be refused as such and not reported as a missing file.
INSTANTIATE_TEST_SUITE_P(
    Paths, AudioClipRefuse,
    ::testing::Values(BadClip{"Missing", "sounds/none.wav", "no such file"},
                      BadClip{"NotASound", "sounds/text.wav", "not a RIFF WAVE"},
                      BadClip{"AFolder", "sounds/folder.wav", "is a folder, not a file"},
                      BadClip{"OutsideTheAssets", "../etc/passwd", "refused"}),
    [](const ::testing::TestParamInfo<BadClip>& info) { return info.param.name; });

}  // namespace
