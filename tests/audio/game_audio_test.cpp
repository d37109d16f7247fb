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

TEST_F(GameAudioTest, AVictoryPlaysTheWinTuneOverTheFadedTheme) {
    Run("wait 10\nkey 1\nwait 5\nkey 2\nwait 40\n", 60);
    EXPECT_EQ(Count("sounds/win.wav"), 1);
    // The theme was turned down after the tune started, and not restarted.
    bool faded = false;
    for (const engine::AudioEvent& e : device.events()) {
        faded = faded || (e.kind == Kind::Volume && e.volume < 0.5f);
    }
    EXPECT_TRUE(faded);
    EXPECT_EQ(Count("sounds/main_theme.wav"), 1);
}

}  // namespace
