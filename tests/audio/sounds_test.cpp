/*
 * Runs the audio systems frame by frame and checks which of the sixteen sound channels serves each
 * request. A test calls Build() first and then makes request entities, directly, through
 * AudioConfig or by a button press on the input context; they take effect only when Frame() runs
 * the systems. Results are read from the audio sources, from the device's event list and from the
 * channel index on the listener entity. That index names the channel for the next request, so many
 * expectations come from counting the requests made since Build().
 */
#include <ostream>
#include <string>
#include <vector>

#include "tests/audio/audio_fixture.h"

namespace {

using Core::Audio::AudioConfig;

TEST_F(AudioSystemsTest, ThePoolIsBuiltUnderItsListenerObjectAndNothingPlays) {
    Build();
    engine::SceneObject* root = scene.Find("[AudioChannels]");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->GetBehaviour<engine::AudioListener>(), nullptr);
    struct Child {
        const char* name;
        int sources;
        bool loop;
    };
    // The name, the number of sources and the loop flag differ per child object; only the single
    // ambient source loops.
    for (const Child& c :
         {Child{"-sounds", 16, false}, Child{"-music", 4, false}, Child{"-ambient", 1, true}}) {
        engine::SceneObject* child = scene.Find(c.name);
        ASSERT_NE(child, nullptr) << c.name;
        EXPECT_EQ(child->transform().parent(), &root->transform()) << c.name;
        std::vector<engine::AudioSource*> sources;
        child->GetBehaviours(sources);
        ASSERT_EQ(static_cast<int>(sources.size()), c.sources) << c.name;
        for (engine::AudioSource* s : sources) {
            EXPECT_FALSE(s->playOnAwake()) << c.name;
            EXPECT_EQ(s->loop(), c.loop) << c.name;
            EXPECT_FALSE(s->isPlaying()) << c.name;
        }
    }
    EXPECT_EQ(Listener().soundChannelIndex()->value, 0);
    // Side music starts at 1 because channel 0 of the four music channels is the main track, as
    // the checks below show.
    EXPECT_EQ(Listener().sideMusicChannelIndex()->value, 1);
    EXPECT_EQ(Listener().audioListener()->value, root);
    const std::vector<AudioEntity*> music = Channels(AudioMatcher::MusicChannel());
    ASSERT_EQ(music.size(), 4u);
    EXPECT_TRUE(music[0]->isMainTrackMusic());
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(music[static_cast<std::size_t>(i)]->isSideTrackMusic());
    }
    // Takes in all 16 + 4 + 1 channels, so each one must start with neutral volume and pitch.
    for (AudioEntity* channel : Channels(AudioMatcher::AnyOf(
             {AudioComponentsLookup::SoundChannel, AudioComponentsLookup::MusicChannel,
              AudioComponentsLookup::AmbientChannel}))) {
        EXPECT_EQ(channel->volume()->value, 1.0f);
        EXPECT_EQ(channel->pitch()->value, 1.0f);
    }
}

TEST_F(AudioSystemsTest, SixteenRequestsUseChannelsInOrderAndASeventeenthCutsTheFirst) {
    Build();
    for (int i = 0; i < 16; ++i) {
        RequestSound(Clip(i % 2 == 0 ? "a" : "b"));
    }
    // The sixteen requests above bring the index from 0 round to 0 again, so this one falls on
    // channel 0 although its clip was started in the same pass.
    RequestSound(Clip("c"));
    Frame();
    // Channel 0 played "a", was cut and now plays "c"; 1..15 play what they were given.
    const auto events = device.EventsOf(SoundSource(0));
    // Three events in order: the play of "a", the stop that cuts it, the play of "c".
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].clip, Clip("a"));
    EXPECT_EQ(events[1].kind, engine::AudioEvent::Kind::Stop);
    EXPECT_EQ(events[2].clip, Clip("c"));
    EXPECT_EQ(SoundSource(0).clip(), Clip("c"));
    for (int i = 1; i < 16; ++i) {
        EXPECT_TRUE(SoundSource(i).isPlaying()) << i;
        EXPECT_EQ(SoundSource(i).clip(), Clip(i % 2 == 0 ? "a" : "b")) << i;
        // A count of one shows that the wrap to channel 0 did not restart the other channels.
        EXPECT_EQ(Plays(SoundSource(i)), 1) << i;
    }
    // Seventeen requests leave the index at 17 % 16 = 1.
    EXPECT_EQ(Listener().soundChannelIndex()->value, 1);
    // Every served request is gone.
    EXPECT_EQ(contexts().audio.GetGroup(AudioMatcher::RequestPlaySound()).count(), 0);
}

TEST_F(AudioSystemsTest, RotationGoesOnAcrossFramesAndWrapsToZero) {
    Build();
    for (int i = 0; i < 16; ++i) {
        RequestSound(Clip("a"));
        Frame();
        // With one request a frame, the index after request i is i + 1; the last, i = 15, gives 16
        // % 16 = 0.
        EXPECT_EQ(Listener().soundChannelIndex()->value, (i + 1) % 16) << i;
    }
}

// An empty optional makes a request that carries no such value; the played fields are what the
// source must then show.
struct DefaultsCase {
    std::string name;
    std::optional<float> volume;
    std::optional<float> pitch;
    float playedVolume;
    float playedPitch;
};
// GoogleTest finds this by argument-dependent lookup and prints the case by its name; otherwise it
// would dump the struct's raw bytes.
void PrintTo(const DefaultsCase& c, std::ostream* os) {
    *os << c.name;
}

class SoundDefaults : public AudioSystemsTest,
                      public ::testing::WithParamInterface<DefaultsCase> {};

// The channel is first given 0.3 and 2.0, so a missing value shows as 1.0, not as what stayed.
TEST_P(SoundDefaults, AMissingVolumeOrPitchPlaysAtOne) {
    const DefaultsCase& c = GetParam();
    Build();
    // Sixteen requests touch every channel once and return the index to 0, so the request under
    // test reuses channel 0 with its old values still set.
    for (int i = 0; i < 16; ++i) {
        RequestSound(Clip("a"), 0.3f, 2.0f);
    }
    Frame();
    RequestSound(Clip("b"), c.volume, c.pitch);
    Frame();
    EXPECT_EQ(SoundSource(0).clip(), Clip("b"));
    EXPECT_FLOAT_EQ(SoundSource(0).volume(), c.playedVolume);
    EXPECT_FLOAT_EQ(SoundSource(0).pitch(), c.playedPitch);
    EXPECT_FLOAT_EQ(SoundSource(1).volume(), 0.3f);  // keeps what it last served
}

INSTANTIATE_TEST_SUITE_P(Requests, SoundDefaults,
                         ::testing::Values(DefaultsCase{"Neither", {}, {}, 1.0f, 1.0f},
                                           DefaultsCase{"VolumeOnly", 0.5f, {}, 0.5f, 1.0f},
                                           DefaultsCase{"PitchOnly", {}, 0.5f, 1.0f, 0.5f},
                                           DefaultsCase{"Both", 0.85f, 0.9f, 0.85f, 0.9f}),
                         [](const ::testing::TestParamInfo<DefaultsCase>& info) {
                             // GoogleTest appends this to the test's name, so case names must be
                             // unique and free of spaces.
                             return info.param.name;
                         });

TEST_F(AudioSystemsTest, ARequestWithoutAClipIsDestroyedWithoutUsingAChannel) {
    Build();
    AudioEntity& request = RequestSound(nullptr);
    Frame();
    EXPECT_FALSE(request.isEnabled());
    // The index has not moved, so the next request with a clip would still get channel 0.
    EXPECT_EQ(Listener().soundChannelIndex()->value, 0);
    EXPECT_TRUE(device.events().empty());
}

struct DelayCase {
    std::string name;
    float delay;
    int playFrame;  // counting the frame the request was made in as 1
};
void PrintTo(const DelayCase& c, std::ostream* os) {
    *os << c.name;
}

class DelayedSound : public AudioSystemsTest, public ::testing::WithParamInterface<DelayCase> {};

// The request is made between frames at game time 1/60, like a button pressed in frame 1.
TEST_P(DelayedSound, PlaysInTheFirstFrameAtOrPastItsTime) {
    Build();
    // Frame 1 moves the game clock to 1/60, the time from which the delay is counted.
    Frame();
    AudioConfig::CreateSound({Clip("a"), 1.0f, 1.0f, false}, GetParam().delay);
    // Zero means not played yet. If the sound never starts, the loop ends at its bound and the
    // comparison with playFrame fails instead of hanging.
    int playedIn = 0;
    for (int frame = 2; frame < 200 && playedIn == 0; ++frame) {
        Frame();
        if (SoundSource(0).isPlaying()) {
            playedIn = frame;
        }
    }
    // For the delay 0.51 the due time is 1/60 + 0.51 = 0.5267: frame 31 is at 0.5167, too early,
    // and frame 32 at 0.5333 plays it.
    EXPECT_EQ(playedIn, GetParam().playFrame);
    EXPECT_EQ(contexts().audio.GetGroup(AudioMatcher::RequestPlaySound()).count(), 0);
}

// Frame n has game time n/60 (in float). 1/60 + 0.5 is due in frame 31; 1/60 + 1/60 in frame 2.
INSTANTIATE_TEST_SUITE_P(
    Delays, DelayedSound,
    ::testing::Values(DelayCase{"None", 0.0f, 2}, DelayCase{"Negative", -1.0f, 2},
                      DelayCase{"OneFrame", 1.0f / 60.0f, 2}, DelayCase{"HalfASecond", 0.5f, 31},
                      DelayCase{"JustOverHalf", 0.51f, 32}),
    [](const ::testing::TestParamInfo<DelayCase>& info) { return info.param.name; });

TEST_F(AudioSystemsTest, ADelayedRequestWaitsWithoutBeingDestroyed) {
    Build();
    AudioConfig::CreateSound({Clip("a"), 1.0f, 1.0f, false}, 0.5f);
    // The request is fetched through its group, where it is the single entity.
    AudioEntity& request = *static_cast<AudioEntity*>(
        contexts().audio.GetGroup(AudioMatcher::RequestPlaySound()).GetSingleEntity());
    ASSERT_TRUE(request.hasDelayPlay());
    EXPECT_FLOAT_EQ(request.delayPlay()->value, 0.5f);
    // Ten frames bring the clock to about 0.17 s, well short of the 0.5 s delay.
    Frames(10);
    EXPECT_TRUE(request.isEnabled());
    EXPECT_FALSE(SoundSource(0).isPlaying());
}

TEST_F(AudioSystemsTest, ButtonSoundPlaysAtOnceForADelayBelowZero) {
    Build();
    config().ButtonSound(-1.0f);
    auto& requests = contexts().audio.GetGroup(AudioMatcher::RequestPlaySound());
    ASSERT_EQ(requests.count(), 1);
    // A negative delay adds no delay component, so the very next frame serves the request.
    EXPECT_FALSE(static_cast<AudioEntity*>(requests.GetSingleEntity())->hasDelayPlay());
    Frame();
    EXPECT_TRUE(SoundSource(0).isPlaying());
    EXPECT_EQ(SoundSource(0).clip(), Clip("click"));
    // The test passes neither the clip, this volume nor this pitch; they come from the fixture's
    // config.
    EXPECT_FLOAT_EQ(SoundSource(0).volume(), 0.7f);
    EXPECT_FLOAT_EQ(SoundSource(0).pitch(), 1.2f);
}

TEST_F(AudioSystemsTest, ALoopedSoundPlaysUntilTheRotationComesBack) {
    Build();
    RequestSound(Clip("a"), {}, {}, true);
    Frame();
    EXPECT_TRUE(SoundSource(0).loop());
    // These fill channels 1 to 15 and bring the index back to 0 without touching the looped
    // source.
    for (int i = 0; i < 15; ++i) {
        RequestSound(Clip("b"));
        Frame();
    }
    Frames(120);  // far past the clip's length
    EXPECT_TRUE(SoundSource(0).isPlaying());
    EXPECT_EQ(SoundSource(0).clip(), Clip("a"));
    RequestSound(Clip("c"));
    Frame();
    EXPECT_EQ(SoundSource(0).clip(), Clip("c"));
    // The loop flag is set anew by each request, so a channel that looped before does not go on
    // looping.
    EXPECT_FALSE(SoundSource(0).loop());
}

TEST_F(AudioSystemsTest, AStopRequestStopsEveryChannelWithItsClipAndNoOther) {
    Build();
    // The five requests land on channels 0 to 4 in this order, which puts "a" on 0, 2 and 4.
    for (const char* name : {"a", "b", "a", "c", "a"}) {
        RequestSound(Clip(name));
    }
    Frame();
    contexts().audio.CreateEntity()->AddRequestStopPlaySound(Clip("a"));
    contexts().audio.CreateEntity()->AddRequestStopPlaySound(Clip("d"));  // plays nowhere
    contexts().audio.CreateEntity()->AddRequestStopPlaySound(nullptr);    // ignored
    Frame();
    const bool playing[] = {false, true, false, true, false};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(SoundSource(i).isPlaying(), playing[i]) << i;
    }
    // All three stop requests are used up, including the one that matched no channel and the one
    // with a null clip.
    EXPECT_EQ(contexts().audio.GetGroup(AudioMatcher::RequestStopPlaySound()).count(), 0);
}

struct ButtonCase {
    std::string name;
    // A pointer to the InputEntity setter that raises the button's flag, so one test body serves
    // all buttons.
    void (InputEntity::*press)(bool);
    int sounds;
};
void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}

class ButtonClick : public AudioSystemsTest, public ::testing::WithParamInterface<ButtonCase> {};

// The button requests come from the input group, which runs before audio: the click's request is
// made in the frame of the press and played in the next.
TEST_P(ButtonClick, TheGameButtonsClickAndTheOthersDoNot) {
    Build();
    InputEntity& press = *contexts().input.CreateEntity();
    (press.*GetParam().press)(true);
    Frame();
    Frame();
    EXPECT_EQ(Plays(SoundSource(0)), GetParam().sounds);
    if (GetParam().sounds > 0) {
        EXPECT_EQ(SoundSource(0).clip(), Clip("click"));
    }
    // Each click takes one channel, so the index equals the number of sounds, 0 or 1.
    EXPECT_EQ(Listener().soundChannelIndex()->value, GetParam().sounds);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonClick,
    ::testing::Values(ButtonCase{"StartGame", &InputEntity::isButtonStartGame, 1},
                      ButtonCase{"CompleteGame", &InputEntity::isButtonCompleteGame, 1},
                      ButtonCase{"RestartGame", &InputEntity::isButtonRestartGame, 1},
                      ButtonCase{"OpenMainMenu", &InputEntity::isButtonOpenMainMenu, 0},
                      ButtonCase{"OpenStore", &InputEntity::isButtonOpenStore, 0}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return info.param.name; });

// Each press makes its own request: the clicks go to channels 0 and 1, and the index ends at 2.
TEST_F(AudioSystemsTest, TwoButtonPressesInOneFrameClickTwice) {
    Build();
    contexts().input.CreateEntity()->isButtonStartGame(true);
    contexts().input.CreateEntity()->isButtonRestartGame(true);
    Frame();
    Frame();
    EXPECT_EQ(Listener().soundChannelIndex()->value, 2);
}

}  // namespace
