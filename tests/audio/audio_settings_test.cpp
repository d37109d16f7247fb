/*
 * Runs the shipped game twice over one preferences file to check that the sound and music switches
 * mute the right channels and are remembered. The first run taps the switches and counts muted
 * channels; the second has to come up muted before anything is tapped. Each run has a block of its
 * own, so the first game is gone before the engine state is reset.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/preferences.h"
#include "engine/audio/audio_source.h"
#include "engine/runtime/engine_state.h"
#include "generated/contexts.h"
#include "src/audio/channels.h"
#include "tests/common/log_capture.h"
#include "tests/common/shipped_game.h"
#include "tests/common/temp_dir.h"

namespace {

// How many channels of a kind are muted, of how many.
struct Muted {
    int muted = 0;
    int of = 0;
    // Lets one EXPECT_EQ compare both counts; the operator below prints a mismatch as, say, 3 of
    // 16.
    bool operator==(const Muted&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Muted& m) {
    return os << m.muted << " of " << m.of;
}

Muted MutedOf(const ecs::Matcher& matcher) {
    Muted m;
    for (ecs::Entity* e : Contexts::sharedInstance().audio.GetGroup(matcher)) {
        // An entity for which ChannelSource gives null is left out of both counts.
        if (const auto* source = Core::Audio::ChannelSource(*static_cast<AudioEntity*>(e))) {
            m.muted += source->mute() ? 1 : 0;
            ++m.of;
        }
    }
    return m;
}

class AudioSettings : public ::testing::Test {
protected:
    // Both runs open this path, and the folder is a fixture member, so the file outlives the first
    // game.
    std::filesystem::path prefs() const { return dir.path() / "prefs.json"; }

    rs_test::TempDir dir;
};

TEST_F(AudioSettings, SwitchesMuteTheirChannelsAndSurviveARestart) {
    {
        rs_test::LogCapture log;
        rs_test::ShippedGame game(prefs());
        game.Frames(5);
        EXPECT_EQ(MutedOf(AudioMatcher::SoundChannel()), (Muted{0, 16}));
        EXPECT_EQ(MutedOf(AudioMatcher::MusicChannel()), (Muted{0, 4}));

        game.Tap("ButtonOpenSettings");
        EXPECT_EQ(game.openScreen(), "UISettingsScreen");
        EXPECT_EQ(game.TextOf("Sound Label"), "Sound: On");
        game.Tap("ButtonSwitchSound");
        EXPECT_EQ(game.TextOf("Sound Label"), "Sound: Off");
        EXPECT_EQ(MutedOf(AudioMatcher::SoundChannel()), (Muted{16, 16}));
        // The sound switch covers the ambient channel as well as the 16 sound channels.
        EXPECT_EQ(MutedOf(AudioMatcher::AmbientChannel()), (Muted{1, 1}));
        EXPECT_EQ(MutedOf(AudioMatcher::MusicChannel()), (Muted{0, 4})) << "music is its own";
        // Music starts on, so three taps take it off, on and off again.
        game.Tap("ButtonSwitchMusic");
        game.Tap("ButtonSwitchMusic");
        game.Tap("ButtonSwitchMusic");
        EXPECT_EQ(MutedOf(AudioMatcher::MusicChannel()), (Muted{4, 4}));
    }
    engine::EngineState::Reset();
    {
        rs_test::LogCapture log;
        rs_test::ShippedGame game(prefs());
        game.Frames(5);
        EXPECT_EQ(MutedOf(AudioMatcher::SoundChannel()), (Muted{16, 16})) << "applied at start";
        EXPECT_EQ(MutedOf(AudioMatcher::MusicChannel()), (Muted{4, 4}));
        game.Tap("ButtonOpenSettings");
        EXPECT_EQ(game.TextOf("Sound Label"), "Sound: Off");
        EXPECT_EQ(game.TextOf("Music Label"), "Music: Off");
        game.Tap("ButtonSwitchSound");
        EXPECT_EQ(MutedOf(AudioMatcher::SoundChannel()), (Muted{0, 16}));
        // The fallback of -1 would show a missing key, so these values were really stored: 1 for
        // on and 0 for off.
        EXPECT_EQ(engine::Preferences::GetInt("settings.sound", -1), 1);
        EXPECT_EQ(engine::Preferences::GetInt("settings.music", -1), 0);
    }
}

}  // namespace
