#include <string>
#include <vector>

#include "tests/audio/audio_fixture.h"

namespace {

// A transition as the state systems raise it: a flag on the application-state entity, removed by
// the end-of-frame cleanup.
StateEntity& AppState() {
    static StateEntity* state = nullptr;
    if (state == nullptr || !state->isEnabled()) {
        state = Contexts::sharedInstance().state.CreateEntity();
    }
    return *state;
}

class MusicTest : public AudioSystemsTest {
protected:
    void MainMenu() {
        AppState().transitionMainMenu(true);
        Frame();
    }
    void Victory() {
        AppState().transitionVictory(true);
        Frame();
    }
    void Defeat() {
        AppState().transitionDefeat(true);
        Frame();
    }
    AudioEntity& Main() { return MusicChannel(0); }
};

TEST_F(MusicTest, TheMainMenuStartsTheThemeLoopedAndASecondEntryDoesNotRestartIt) {
    Build();
    MainMenu();
    engine::AudioSource& main = MusicSource(0);
    EXPECT_TRUE(main.isPlaying());
    EXPECT_EQ(main.clip(), Clip("theme"));
    EXPECT_TRUE(main.loop());
    EXPECT_FLOAT_EQ(main.volume(), 1.0f);
    Frames(30);
    const float playedSoFar = main.time();
    MainMenu();
    EXPECT_EQ(Plays(main), 1);
    EXPECT_GT(main.time(), playedSoFar);
    // The requests are one-frame entities.
    EXPECT_EQ(contexts().audio.GetGroup(AudioMatcher::RequestPlayMainTrackMusic()).count(), 0);
}

TEST_F(MusicTest, AnotherClipForTheMainTrackReplacesTheThemeKeepingThePitch) {
    Build();
    MainMenu();
    MusicSource(0).pitch(0.8f);
    AudioEntity& request = *contexts().audio.CreateEntity();
    request.AddVolume(0.4f);
    request.AddRequestPlayMainTrackMusic(Clip("a"));
    Frame();
    EXPECT_EQ(MusicSource(0).clip(), Clip("a"));
    EXPECT_FALSE(MusicSource(0).loop());
    EXPECT_FLOAT_EQ(MusicSource(0).volume(), 0.4f);
    EXPECT_FLOAT_EQ(MusicSource(0).pitch(), 0.8f);
    EXPECT_FLOAT_EQ(Main().volume()->value, 1.0f);  // the channel entity keeps its own
    EXPECT_EQ(Plays(MusicSource(0)), 2);
}

TEST_F(MusicTest, VictoryDefeatVictoryUseSideChannelsOneTwoThreeAndThenOneAgain) {
    Build();
    MainMenu();
    Victory();
    Defeat();
    Victory();
    const std::vector<engine::AudioClip*> expected = {Clip("win"), Clip("fail"), Clip("win")};
    for (int side = 1; side <= 3; ++side) {
        EXPECT_EQ(MusicSource(side).clip(), expected[static_cast<std::size_t>(side - 1)]) << side;
        EXPECT_TRUE(MusicSource(side).isPlaying()) << side;
        EXPECT_FALSE(MusicSource(side).loop()) << side;
        EXPECT_EQ(Plays(MusicSource(side)), 1) << side;
    }
    EXPECT_EQ(Listener().sideMusicChannelIndex()->value, 1);
    Defeat();  // side channel 1 again: its victory tune, still playing, is stopped for it
    EXPECT_EQ(MusicSource(1).clip(), Clip("fail"));
    EXPECT_EQ(Plays(MusicSource(1)), 2);
    const auto events = device.EventsOf(MusicSource(1));
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[events.size() - 2].kind, engine::AudioEvent::Kind::Stop);
    EXPECT_EQ(Listener().sideMusicChannelIndex()->value, 2);
    EXPECT_FLOAT_EQ(MusicChannel(1).clipLength()->value, 1.5f);
}

TEST_F(MusicTest, ASideTrackFadesTheMainTrackDownAndItsEndFadesItBack) {
    Build();
    MainMenu();
    Victory();
    // Requested in the victory frame, set up in the next, stepping from the one after.
    ASSERT_TRUE(Main().hasRequestFadeVolume());
    EXPECT_FLOAT_EQ(Main().requestFadeVolume()->value, 0.3f);
    EXPECT_FLOAT_EQ(Main().requestFadeVolume()->fadeTime, 1.0f);
    Frame();
    EXPECT_TRUE(Main().hasFadeVolume());
    EXPECT_FLOAT_EQ(MusicSource(0).volume(), 1.0f);
    Frame();
    EXPECT_LT(MusicSource(0).volume(), 1.0f);
    Frames(200);
    // The win tune (2.5 s) has run out and the main track is back up.
    EXPECT_FALSE(MusicChannel(1).hasClipLength());
    EXPECT_FALSE(MusicSource(1).isPlaying());
    EXPECT_FALSE(Main().hasFadeVolume());
    EXPECT_FLOAT_EQ(MusicSource(0).volume(), 1.0f);
    EXPECT_FLOAT_EQ(Main().volume()->value, 1.0f);
}

// The countdown ends in the first frame whose delta time reaches the time left; with 2.5 s at a
// steady 1/60 s that is 150 frames after the frame it started in.
TEST_F(MusicTest, ASideTracksCountdownAsksForTheFadeBackWhenItRunsOut) {
    Build();
    Victory();
    Frame();  // the fade down is set up
    int frames = 0;
    while (MusicChannel(1).hasClipLength() && frames < 400) {
        Frame();
        ++frames;
        if (MusicChannel(1).hasClipLength()) {
            EXPECT_FALSE(Main().hasRequestFadeVolume()) << frames;
        }
    }
    EXPECT_NEAR(frames + 1, 150, 1);
    ASSERT_TRUE(Main().hasRequestFadeVolume());
    EXPECT_FLOAT_EQ(Main().requestFadeVolume()->fadeTime, 0.5f);
    EXPECT_FLOAT_EQ(Main().requestFadeVolume()->value, 1.0f);
}

TEST_F(MusicTest, ASideTrackWithoutAClipStopsItsChannelAndChangesNothingElse) {
    Build();
    Victory();
    Victory();
    Victory();  // channels 1, 2, 3 play; the index is back at 1
    Frames(2);
    AudioEntity& request = *contexts().audio.CreateEntity();
    request.AddRequestPlaySideTrackMusic(nullptr);
    Frame();
    EXPECT_FALSE(MusicSource(1).isPlaying());
    EXPECT_EQ(Listener().sideMusicChannelIndex()->value, 1);
    EXPECT_FALSE(Main().hasRequestFadeVolume());
}

// Left open by the design: raising these stops what plays the named clip.
TEST_F(MusicTest, StopRequestsStopTheMainTrackAndASideTrackEndsEarlyWithTheFadeBack) {
    Build();
    MainMenu();
    Victory();
    Frames(3);
    contexts().audio.CreateEntity()->AddRequestStopPlaySideTrackMusic(Clip("fail"));  // none
    Frame();
    EXPECT_TRUE(MusicSource(1).isPlaying());
    EXPECT_TRUE(MusicChannel(1).hasClipLength());

    contexts().audio.CreateEntity()->AddRequestStopPlaySideTrackMusic(Clip("win"));
    Frame();
    EXPECT_FALSE(MusicSource(1).isPlaying());
    EXPECT_FALSE(MusicChannel(1).hasClipLength());
    ASSERT_TRUE(Main().hasRequestFadeVolume());
    EXPECT_FLOAT_EQ(Main().requestFadeVolume()->value, 1.0f);

    contexts().audio.CreateEntity()->AddRequestStopPlayMainTrackMusic(Clip("a"));  // not it
    Frame();
    EXPECT_TRUE(MusicSource(0).isPlaying());
    contexts().audio.CreateEntity()->AddRequestStopPlayMainTrackMusic(Clip("theme"));
    Frame();
    EXPECT_FALSE(MusicSource(0).isPlaying());
    for (int index : {AudioComponentsLookup::RequestStopPlayMainTrackMusic,
                      AudioComponentsLookup::RequestStopPlaySideTrackMusic}) {
        EXPECT_EQ(contexts().audio.GetGroup(AudioMatcher::AllOf({index})).count(), 0);
    }
    // The theme comes back with the next main menu.
    MainMenu();
    EXPECT_TRUE(MusicSource(0).isPlaying());
}

TEST_F(MusicTest, ASideTrackStartingAsAnotherEndsLeavesTheLaterFadeRequest) {
    Build();
    MainMenu();
    Victory();
    // Run to the frame before the win tune's countdown ends, then start the fail tune in it.
    while (MusicChannel(1).clipLength()->value > kFrame) {
        Frame();
    }
    Defeat();  // the countdown asks for the fade back, then the fail tune for the fade down
    ASSERT_FALSE(MusicChannel(1).hasClipLength());
    ASSERT_TRUE(Main().hasRequestFadeVolume());
    EXPECT_FLOAT_EQ(Main().requestFadeVolume()->value, 0.3f);
    Frame();
    EXPECT_FLOAT_EQ(Main().fadeVolume()->value, 0.3f);
}

TEST_F(MusicTest, OnlyTheFirstOfTwoAmbientRequestsInAFramePlays) {
    Build();
    for (const char* name : {"a", "b"}) {
        AudioEntity& request = *contexts().audio.CreateEntity();
        request.AddVolume(0.5f);
        request.AddPitch(0.75f);
        request.isLoop(true);
        request.AddRequestPlayAmbient(Clip(name));
    }
    Frame();
    auto channels = Channels(AudioMatcher::AmbientChannel());
    ASSERT_EQ(channels.size(), 1u);
    engine::AudioSource& ambient = *channels[0]->ambientChannel()->value;
    EXPECT_EQ(ambient.clip(), Clip("a"));
    EXPECT_TRUE(ambient.loop());
    EXPECT_FLOAT_EQ(ambient.volume(), 0.5f);
    EXPECT_FLOAT_EQ(ambient.pitch(), 0.75f);
    EXPECT_EQ(Plays(ambient), 1);

    contexts().audio.CreateEntity()->AddRequestStopPlayAmbient(Clip("b"));
    Frame();
    EXPECT_TRUE(ambient.isPlaying());
    contexts().audio.CreateEntity()->AddRequestStopPlayAmbient(Clip("a"));
    Frame();
    EXPECT_FALSE(ambient.isPlaying());
}

}  // namespace
