// The sounds under assets/sounds are the synthesiser's output, and the game's catalogue names them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/audio/wav.h"
#include "sound_synth.h"
#include "src/core/configs/audio_config.h"
#include "src/core/configs/configs_catalogs_manager.h"
#include "src/core/configs/play_help_config.h"

namespace {

namespace fs = std::filesystem;

engine::WavData ReadAsset(const std::string& file) {
    std::ifstream in(fs::path(RS_SOURCE_ASSETS_DIR) / "sounds" / file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    engine::WavData wav;
    std::string error;
    EXPECT_TRUE(engine::ReadWav(bytes, wav, error)) << file << ": " << error;
    return wav;
}

struct SoundCase {
    std::string file;
    double minSeconds;
    double maxSeconds;
};
void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.file;
}

class CommittedSound : public ::testing::TestWithParam<SoundCase> {};

// Rendering again gives the committed samples (to a step of rounding), so the files cannot go
// stale behind the synthesiser.
TEST_P(CommittedSound, IsTheSynthesisersOutputAndFitsItsUse) {
    const SoundCase& c = GetParam();
    const engine::WavData committed = ReadAsset(c.file);
    const engine::WavData* rendered = nullptr;
    const std::vector<sound_synth::Sound> all = sound_synth::RenderAll();
    for (const sound_synth::Sound& s : all) {
        if (s.file == c.file) {
            rendered = &s.wav;
        }
    }
    ASSERT_NE(rendered, nullptr) << c.file << " is not rendered by the synthesiser";
    ASSERT_EQ(committed.samples.size(), rendered->samples.size())
        << "re-render with --target render_sounds";
    int worst = 0;
    int loudest = 0;
    for (std::size_t i = 0; i < committed.samples.size(); ++i) {
        worst = std::max(worst, std::abs(committed.samples[i] - rendered->samples[i]));
        loudest = std::max(loudest, std::abs(static_cast<int>(committed.samples[i])));
    }
    EXPECT_LE(worst, 2) << "re-render with --target render_sounds";
    EXPECT_EQ(committed.channels, 1);
    EXPECT_EQ(committed.frequency, sound_synth::kRate);
    const double seconds = static_cast<double>(committed.frames()) / committed.frequency;
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LE(seconds, c.maxSeconds);
    // Loud enough to hear, with room left below full scale.
    EXPECT_GT(loudest, 32767 / 3);
    EXPECT_LT(loudest, 32767 * 95 / 100);
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, CommittedSound,
    ::testing::Values(SoundCase{"click.wav", 0.03, 0.2}, SoundCase{"go.wav", 0.1, 0.6},
                      SoundCase{"finish_good.wav", 0.3, 1.5}, SoundCase{"finish_bad.wav", 0.2, 1.0},
                      SoundCase{"blocked.wav", 0.1, 0.5}, SoundCase{"main_theme.wav", 20.0, 40.0},
                      SoundCase{"win.wav", 1.0, 4.0}, SoundCase{"fail.wav", 1.0, 4.0}),
    [](const ::testing::TestParamInfo<SoundCase>& info) {
        std::string name = info.param.file.substr(0, info.param.file.find('.'));
        name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
        return name;
    });

// The theme loops: the jump from its last sample to its first is no larger than a typical step
// inside it (the median, about 1.6 % of full scale) and stays within 2 % of full scale (it is
// 1.2 %), so the loop has no click. The largest step inside (15 %) would let a click through.
TEST(MainTheme, LoopsWithoutASeam) {
    const engine::WavData theme = ReadAsset("main_theme.wav");
    ASSERT_GT(theme.samples.size(), 2u);
    std::vector<int> steps;
    steps.reserve(theme.samples.size());
    for (std::size_t i = 1; i < theme.samples.size(); ++i) {
        steps.push_back(std::abs(theme.samples[i] - theme.samples[i - 1]));
    }
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() / 2),
                     steps.end());
    const int medianStep = steps[steps.size() / 2];
    const int seam = std::abs(theme.samples.front() - theme.samples.back());
    EXPECT_LE(seam, medianStep);
    EXPECT_LE(seam, 32767 * 2 / 100);
}

TEST(GameCatalogue, NamesEveryClipAndTheyLoad) {
    engine::Resources::SetRoot(RS_SOURCE_ASSETS_DIR);
    Core::Configs::ConfigsCatalogsManager::LoadCatalogs();
    const auto& c = *Core::Configs::ConfigsCatalogsManager::GetConfig<Core::Audio::AudioConfig>();
    for (const engine::AudioClip* clip : {c.buttonSound.clip, c.MainThemeMusic(), c.WinMusic(),
                                          c.FailMusic(), c.FinishBad(), c.FinishGood(), c.Go()}) {
        EXPECT_NE(clip, nullptr);
    }
    EXPECT_GT(c.FadeInTime(), 0.0f);
    EXPECT_LT(c.FadeInVolume(), c.FadeOutVolume());
    EXPECT_NE(Core::Configs::ConfigsCatalogsManager::GetConfig<PlayHelpConfig>()->blocked, nullptr);
    Core::Configs::ConfigsCatalogsManager::Reset();
}

}  // namespace
