/*
 * Loads game catalogues written as JSON into a temporary assets folder and checks the audio config
 * that comes out. The accepted cases read the fields back; the refused ones expect LoadCatalogs to
 * throw a std::runtime_error whose text leads to the mistake. WriteConfig has to come before
 * LoadCatalogs, because the load reads the file it writes.
 */
#include <ostream>
#include <stdexcept>
#include <string>

#include "tests/audio/audio_fixture.h"

namespace {

using Core::Configs::ConfigsCatalogsManager;

class AudioConfigTest : public AudioSystemsTest {};

TEST_F(AudioConfigTest, ClipsAreLoadedAndTheButtonSoundIsARecord) {
    // A clip may be given as a plain path, as for go, or as an object with an asset key, as for
    // winMusic.
    WriteConfig(R"("buttonSound": {"clip": "sounds/click.wav", "volume": 0.5, "pitch": -2,
                   "loop": true}, "go": "sounds/a.wav", "finishGood": "", "finishBad": null,
                   "winMusic": {"asset": "sounds/win.wav"})");
    ConfigsCatalogsManager::LoadCatalogs();
    const auto& c = config();
    // Clip loads the same path by itself, so equal pointers show that the config shares that one
    // AudioClip.
    EXPECT_EQ(c.buttonSound.clip, Clip("click"));
    EXPECT_FLOAT_EQ(c.buttonSound.volume, 0.5f);
    EXPECT_FLOAT_EQ(c.buttonSound.pitch, -2.0f);
    EXPECT_TRUE(c.buttonSound.loop);
    EXPECT_EQ(c.Go(), Clip("a"));
    EXPECT_EQ(c.WinMusic(), Clip("win"));
    // An empty path, a null and a key left out altogether each give a null clip and no error.
    EXPECT_EQ(c.FinishGood(), nullptr);
    EXPECT_EQ(c.FinishBad(), nullptr);
    EXPECT_EQ(c.MainThemeMusic(), nullptr);
}

TEST_F(AudioConfigTest, AButtonSoundWithoutSettingsPlaysAtOneAndOnce) {
    WriteConfig(R"("buttonSound": {"clip": "sounds/click.wav"})");
    ConfigsCatalogsManager::LoadCatalogs();
    EXPECT_FLOAT_EQ(config().buttonSound.volume, 1.0f);
    EXPECT_FLOAT_EQ(config().buttonSound.pitch, 1.0f);
    EXPECT_FALSE(config().buttonSound.loop);
}

// members is the JSON placed in the audio config; field and why are pieces that the error text
// must contain.
struct BadConfigCase {
    std::string name;
    std::string members;
    std::string field;
    std::string why;
};
void PrintTo(const BadConfigCase& c, std::ostream* os) {
    *os << c.name;
}

class AudioConfigRefused : public AudioConfigTest,
                           public ::testing::WithParamInterface<BadConfigCase> {};

TEST_P(AudioConfigRefused, TheLoadFailsNamingTheFileTheFieldAndTheAsset) {
    WriteConfig(GetParam().members);
    try {
        ConfigsCatalogsManager::LoadCatalogs();
        // Reached only if nothing was thrown. An exception of another type would pass the catch
        // below and fail the test too.
        FAIL() << "the catalogue loaded";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("configs/game.catalog.json"), std::string::npos) << message;
        EXPECT_NE(message.find("\"audioConfig\""), std::string::npos) << message;
        // The field is searched for with its quotes, so the go in sounds/gone.wav cannot stand in
        // for the field "go".
        EXPECT_NE(message.find("\"" + GetParam().field + "\""), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().why), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, AudioConfigRefused,
    ::testing::Values(
        BadConfigCase{"MissingClip", R"("go": "sounds/gone.wav")", "go", "\"sounds/gone.wav\""},
        BadConfigCase{"MissingButtonClip", R"("buttonSound": {"clip": "sounds/gone.wav"})",
                      "buttonSound.clip", "\"sounds/gone.wav\""},
        BadConfigCase{"MissingTheme", R"("mainThemeMusic": "sounds/nope.wav")", "mainThemeMusic",
                      "no such file"},
        BadConfigCase{"NotASound", R"("winMusic": "configs/game.catalog.json")", "winMusic",
                      "not a RIFF WAVE"},
        BadConfigCase{"OutsideTheAssets", R"("failMusic": "../x.wav")", "failMusic",
                      "must not contain \"..\""},
        BadConfigCase{"ClipNotAPath", R"("finishBad": 3)", "finishBad", "expected the path"},
        BadConfigCase{"ButtonSoundNotARecord", R"("buttonSound": "sounds/click.wav")",
                      "buttonSound", "must be an object"},
        BadConfigCase{"ButtonVolumeNotANumber",
                      R"("buttonSound": {"clip": "sounds/click.wav", "volume": "loud"})", "volume",
                      "\"loud\""}),
    [](const ::testing::TestParamInfo<BadConfigCase>& info) { return info.param.name; });

}  // namespace
