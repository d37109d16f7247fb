// A click requested through the whole pipeline comes out of OpenAL Soft. Its wave writer, set up
// by a generated configuration, stands in for a sound card and plays in real time into a file.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/audio/wav.h"
#include "engine/desktop/openal_audio_device.h"
#include "engine/runtime/player_loop.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "generated/contexts.h"
#include "src/core/app/game_core.h"
#include "src/core/configs/configs_catalogs_manager.h"
#include "tests/common/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Plays frames of 1/60 s, each as long as it stands for, so the writer mixes what they start.
void RealFrames(engine::Scene& scene, int frames) {
    for (int i = 0; i < frames; ++i) {
        engine::PlayerLoop::RunFrame(scene, 1.0f / 60.0f,
                                     engine::Time::realtimeSinceStartup() + 1.0 / 60.0, {});
        std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
}

std::uintmax_t WrittenBytes() {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(RS_WAVE_OUT, ec);
    return ec ? 0 : size;
}

TEST(OpenAlWaveOutput, AButtonClickReachesTheFileAsSound) {
    ASSERT_EQ(::setenv("ALSOFT_CONF", RS_WAVE_CONF, 1), 0);
    std::error_code ec;
    fs::remove(RS_WAVE_OUT, ec);

    rs_test::TempDir assets;
    fs::create_directories(assets / "sounds");
    fs::copy_file(fs::path(RS_SOURCE_ASSETS_DIR) / "sounds" / "click.wav",
                  assets / "sounds/click.wav");
    rs_test::TempDir::Write(assets / "configs/game.catalog.json", R"({
      "type": "GameConfigsCatalog",
      "configs": {
        "audioConfig": { "type": "Core.Audio.AudioConfig",
                         "buttonSound": { "clip": "sounds/click.wav" } },
        "gameConfig": { "type": "GameConfig" },
        "gameLevelsConfig": { "type": "GameLevelsConfig", "gameLevels": [] },
        "debugLogConfig": { "type": "DebugLogConfig", "saveAndLoadData": false }
      }
    })");
    engine::Resources::SetRoot(assets.path());

    std::string error;
    std::unique_ptr<engine::desktop::OpenAlAudioDevice> device =
        engine::desktop::OpenAlAudioDevice::Open(error);
    ASSERT_NE(device, nullptr) << error;
    engine::Audio::SetDevice(device.get());
    {
        engine::Scene scene;
        engine::Scene::SetCurrent(&scene);
        scene.CreateObject("GameCore").AddBehaviour<Core::GameCore>();
        RealFrames(scene, 2);
        // What the start button raises.
        const std::uintmax_t before = WrittenBytes();
        Contexts::sharedInstance().input.CreateEntity()->isButtonStartGame(true);
        RealFrames(scene, 30);
        // On a busy machine the writer may lag behind the frames: wait until it has written
        // half a second past the press (mono 16-bit at its default 44100 Hz), or give up after 5 s.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (WrittenBytes() < before + 44100 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        scene.Clear();
        engine::Scene::SetCurrent(nullptr);
    }
    engine::Audio::SetDevice(nullptr);
    device.reset();  // closing the device completes the file
    Contexts::sharedInstance().Reset();
    Core::Configs::ConfigsCatalogsManager::Reset();

    std::ifstream in(RS_WAVE_OUT, std::ios::binary);
    ASSERT_TRUE(in.good()) << "no file at " << RS_WAVE_OUT;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    engine::WavData wav;
    ASSERT_TRUE(engine::ReadWav(bytes, wav, error)) << error;
    EXPECT_EQ(wav.channels, 1);
    int loudest = 0;
    int audible = 0;
    for (std::int16_t s : wav.samples) {
        const int level = std::abs(static_cast<int>(s));
        loudest = std::max(loudest, level);
        audible += level > 300 ? 1 : 0;
    }
    // The click peaks near 0.8 of full scale; a few hundred samples of it at least.
    EXPECT_GT(loudest, 8000);
    EXPECT_GT(audible, 200);
}

}  // namespace
