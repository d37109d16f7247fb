// The shipped scene and configs, run headless with the recording device: the sound the player
// hears at start, from the start button and at a victory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/behaviour_setup.h"
#include "app/frame_steps.h"
#include "engine/assets/preferences.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/headless/headless_backend.h"
#include "engine/headless/recording_audio_device.h"
#include "engine/input/input_script.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "generated/contexts.h"
#include "src/core/configs/audio_config.h"
#include "src/core/configs/configs_catalogs_manager.h"
#include "tests/common/log_capture.h"

namespace {

using Kind = engine::AudioEvent::Kind;

class GameAudioTest : public ::testing::Test {
protected:
    GameAudioTest() {
        engine::Resources::SetRoot(RS_ASSETS_DIR);
        engine::Preferences::UseMemory();
        app::RegisterAllBehaviours(engine::BehaviourRegistry::instance());
        app::InstallFrameSteps();
        engine::Scene::SetCurrent(&scene);
        engine::Audio::SetDevice(&device);
    }
    ~GameAudioTest() override {
        scene.Clear();
        engine::Audio::SetDevice(nullptr);
        engine::Scene::SetCurrent(nullptr);
        engine::Prefabs::Clear();
        Contexts::sharedInstance().Reset();
        Core::Configs::ConfigsCatalogsManager::Reset();
    }

    void Run(const char* scriptText, int frames) {
        engine::InputScript script;
        std::string error;
        ASSERT_TRUE(engine::InputScript::Parse(scriptText, "audio.txt", script, error)) << error;
        ASSERT_TRUE(engine::SceneLoader::Load(scene, "scenes/game.json"));
        engine::HeadlessBackend backend(scene, script);
        backend.Run(frames);
    }

    // The clips every source started, in the order they started.
    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        for (const engine::AudioEvent& e : device.events()) {
            if (e.kind == Kind::Play && e.clip != nullptr) {
                names.push_back(e.clip->name());
            }
        }
        return names;
    }
    int Count(const std::string& clip) const {
        int n = 0;
        for (const std::string& name : Played()) {
            n += name == clip ? 1 : 0;
        }
        return n;
    }

    rs_test::LogCapture log;
    engine::Scene scene;
    engine::RecordingAudioDevice device;
};

TEST_F(GameAudioTest, TheMainThemeStartsWithTheMainMenuAndLoops) {
    Run("", 30);
    ASSERT_EQ(Count("sounds/main_theme.wav"), 1);
    const engine::AudioEvent* theme = nullptr;
    for (const engine::AudioEvent& e : device.events()) {
        if (e.kind == Kind::Play && e.clip != nullptr &&
            e.clip->name() == "sounds/main_theme.wav") {
            theme = &e;
        }
    }
    ASSERT_NE(theme, nullptr);
    EXPECT_TRUE(theme->loop);
    EXPECT_FLOAT_EQ(theme->volume, 1.0f);
}

TEST_F(GameAudioTest, TheStartButtonClicks) {
    Run("wait 10\nbutton ButtonStartGame\nwait 5\n", 20);
    EXPECT_EQ(Count("sounds/click.wav"), 1);
    EXPECT_EQ(Count("sounds/main_theme.wav"), 1) << "the theme goes on into the game";
}

// The frames of the changes of one source's volume from `fromFrame` on, with their values.
struct VolumeStep {
    int frame;
    float volume;
};

TEST_F(GameAudioTest, AVictoryPlaysTheWinTuneOverTheFadedTheme) {
    // Past the tune's end and the fade back up: at 60 frames a second, about 2.4 s of tune and
    // 1 s of fade after the victory at frame 17.
    Run("wait 10\nkey 1\nwait 5\nkey 2\n", 300);
    const auto& config =
        *Core::Configs::ConfigsCatalogsManager::GetConfig<Core::Audio::AudioConfig>();
    ASSERT_EQ(Count("sounds/win.wav"), 1);
    EXPECT_EQ(Count("sounds/main_theme.wav"), 1) << "the theme is never restarted";
    const engine::AudioEvent* tune = nullptr;
    int theme = -1;
    for (const engine::AudioEvent& e : device.events()) {
        if (e.kind == Kind::Play && e.clip != nullptr && e.clip->name() == "sounds/win.wav") {
            tune = &e;
        }
        if (e.kind == Kind::Play && e.clip != nullptr &&
            e.clip->name() == "sounds/main_theme.wav") {
            theme = e.source;
        }
    }
    ASSERT_NE(tune, nullptr);
    ASSERT_NE(theme, -1);
    std::vector<VolumeStep> steps;
    for (const engine::AudioEvent& e : device.events()) {
        if (e.kind == Kind::Volume && e.source == theme && e.frame >= tune->frame) {
            steps.push_back({e.frame, e.volume});
        }
    }
    ASSERT_FALSE(steps.empty()) << "the theme is faded";

    // Down: the fade asked for in the tune's frame is set up in the next one and steps from the
    // one after, one step a frame, to exactly the fade-in volume in the fade-in time.
    std::size_t down = 0;
    while (down < steps.size() && steps[down].volume != config.FadeInVolume()) {
        ++down;
    }
    ASSERT_LT(down, steps.size()) << "the theme reaches the fade-in volume exactly";
    EXPECT_EQ(steps.front().frame, tune->frame + 2);
    const int downFrames = static_cast<int>(down) + 1;
    EXPECT_NEAR(downFrames, config.FadeInTime() * 60.0f, 1.0f) << "steps down";
    for (std::size_t i = 1; i <= down; ++i) {
        EXPECT_EQ(steps[i].frame, steps[i - 1].frame + 1);
        EXPECT_LT(steps[i].volume, steps[i - 1].volume);
    }
    EXPECT_NEAR(steps.front().volume,
                1.0f + (config.FadeInVolume() - 1.0f) / (config.FadeInTime() * 60.0f), 1e-5f)
        << "the step is the way to go times the frame time over the fade time";

    // Up: when the tune's length has run out, the theme is faded back to the fade-out volume in
    // the fade-out time, and then left alone.
    ASSERT_GT(steps.size(), down + 1) << "the theme is faded back up";
    const VolumeStep& firstUp = steps[down + 1];
    const float tuneFrames = tune->clip->length() * 60.0f;
    EXPECT_NEAR(static_cast<float>(firstUp.frame - tune->frame), tuneFrames + 2.0f, 2.0f);
    const int upFrames = static_cast<int>(steps.size() - down - 1);
    EXPECT_NEAR(upFrames, config.FadeOutTime() * 60.0f, 1.0f) << "steps up";
    for (std::size_t i = down + 2; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].frame, steps[i - 1].frame + 1);
        EXPECT_GT(steps[i].volume, steps[i - 1].volume);
    }
    EXPECT_FLOAT_EQ(steps.back().volume, config.FadeOutVolume());
    EXPECT_LT(steps.back().frame, 290) << "the fade ended well before the run did";
}

}  // namespace
