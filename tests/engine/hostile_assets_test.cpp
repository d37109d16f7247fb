// Asset files made to hurt, for every asset kind: what is not a file, pictures and sounds too
// large to hold, a header without its pixels. Each is refused with its own reason, at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "tests/common/hostile_assets.h"
#include "tests/common/log_capture.h"
#include "tests/common/temp_dir.h"

namespace {

using rs_test::TempDir;

// One row of the table: make builds the asset, kind picks the loader in Load, and reason is a
// piece of text the refusal must contain, not the whole message.
struct HostileAsset {
    const char* name;
    // Makes the hostile file under the assets folder; returns the asset path to load.
    std::function<std::string(const std::filesystem::path& assets)> make;
    const char* kind;  // "json", "sprite", "sound" or "typed sprite"
    const char* reason;
};
// gtest finds this overload by argument-dependent lookup and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const HostileAsset& c, std::ostream* os) {
    *os << c.name;
}

// Points the static asset root at a temporary folder. Members are built before the constructor
// body runs, so assets exists when SetRoot takes its path. Sprites are cleared at the end because
// several cases use the same path, sprites/panel.png.
class HostileAssetTest : public ::testing::TestWithParam<HostileAsset> {
protected:
    HostileAssetTest() { engine::Resources::SetRoot(assets.path()); }
    ~HostileAssetTest() override { engine::Sprites::Clear(); }

    // The reason the load gives (its error, or the log's errors for JSON); "loaded" if it
    // loaded.
    std::string Load(const std::string& kind, const std::string& path) {
        std::string error;
        if (kind == "json") {
            // LoadJson hands back no error text, so the reason is taken from the captured log.
            return engine::Resources::LoadJson(path) ? "loaded" : log.Text();
        }
        if (kind == "sprite") {
            return engine::Sprites::Load(path, error) != nullptr ? "loaded" : error;
        }
        if (kind == "typed sprite") {
            return engine::Resources::Load<engine::Sprite>(path, error) != nullptr ? "loaded"
                                                                                    : error;
        }
        // A kind not matched above lands here, so a misspelled kind in the table would be loaded
        // as a sound.
        return engine::AudioClip::Load(path, error) != nullptr ? "loaded" : error;
    }

    TempDir assets;
    rs_test::LogCapture log;
};

// Makes the pipe under the full path but returns the path relative to the assets folder, which is
// what the loaders take. If the pipe cannot be made, the test is marked as failed but goes on.
std::string Fifo(const std::filesystem::path& assets, const std::string& path) {
    if (!rs_test::MakeFifo(assets / path)) {
        ADD_FAILURE() << "cannot make a FIFO";
    }
    return path;
}

// The asset has to exist before Load, so make runs first. The reason is searched for inside the
// message, and the whole message is printed when it is not found.
TEST_P(HostileAssetTest, IsRefusedAtOnceWithItsOwnReason) {
    const std::string path = GetParam().make(assets.path());
    const std::string result = Load(GetParam().kind, path);
    EXPECT_NE(result, "loaded");
    EXPECT_NE(result.find(GetParam().reason), std::string::npos) << result;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileAssetTest,
    ::testing::Values(
        HostileAsset{"FifoAsJson",
                     [](const auto& a) { return Fifo(a, "configs/game.catalog.json"); }, "json",
                     "is a FIFO, not a file"},
        HostileAsset{"FifoAsPicture", [](const auto& a) { return Fifo(a, "sprites/panel.png"); },
                     "sprite", "is a FIFO, not a file"},
        HostileAsset{"FifoAsTypedPicture",
                     [](const auto& a) { return Fifo(a, "sprites/panel.png"); }, "typed sprite",
                     "is a FIFO, not a file"},
        HostileAsset{"FifoAsSound", [](const auto& a) { return Fifo(a, "sounds/tap.wav"); },
                     "sound", "is a FIFO, not a file"},
        HostileAsset{"FolderAsPicture",
                     [](const auto& a) {
                         // Creates the parent and, in it, a folder that bears a picture's file
                         // name, so the extension alone cannot tell it from a picture.
                         std::filesystem::create_directories(a / "sprites/panel.png");
                         return std::string("sprites/panel.png");
                     },
                     "sprite", "is a folder, not a file"},
        HostileAsset{"FolderAsSound",
                     [](const auto& a) {
                         std::filesystem::create_directories(a / "sounds/folder.wav");
                         return std::string("sounds/folder.wav");
                     },
                     "sound", "is a folder, not a file"},
        HostileAsset{"PictureHeaderWithoutPixels",
                     [](const auto& a) {
                         // 8x8 is well within the size limit, so the refusal has to come from the
                         // missing pixel data and not from the dimensions.
                         TempDir::Write(a / "sprites/empty.png", rs_test::PngHeaderOnly(8, 8));
                         return std::string("sprites/empty.png");
                     },
                     "sprite", "its data ends early"},
        HostileAsset{"PictureOf16384Squared",
                     [](const auto& a) {
                         // Four times the limit on both sides. At 4 bytes per pixel such a picture
                         // would need 16384 * 16384 * 4 bytes, which is 1 GiB.
                         TempDir::Write(a / "sprites/bomb.png",
                                        rs_test::PngHeaderOnly(16384, 16384));
                         return std::string("sprites/bomb.png");
                     },
                     "sprite", "is 16384x16384 pixels, more than the 4096x4096"},
        HostileAsset{"PictureTooWide",
                     [](const auto& a) {
                         // One pixel over the limit in width but just 4097 pixels in all, so a
                         // check of the area alone would let it through.
                         TempDir::Write(a / "sprites/wide.png", rs_test::PngHeaderOnly(4097, 1));
                         return std::string("sprites/wide.png");
                     },
                     "sprite", "is 4097x1 pixels"},
        HostileAsset{"PictureFileOfAGigabyte",
                     [](const auto& a) {
                         // 1073741824 bytes. The expected reason is about the length of the file,
                         // not about its pixels.
                         rs_test::WriteSparse(a / "sprites/huge.png", 1ull << 30);
                         return std::string("sprites/huge.png");
                     },
                     "sprite", "bytes long, more than"},
        HostileAsset{"SoundOfElevenMinutes",
                     [](const auto& a) {
                         // 100 samples per second for 660 seconds are 66000 samples. The low rate
                         // keeps the file small, so the refusal is about the duration and not the
                         // file size.
                         TempDir::Write(a / "sounds/long.wav", rs_test::SilentWav(100, 100 * 660));
                         return std::string("sounds/long.wav");
                     },
                     "sound", "it lasts 660 s, more than the 600 s a sound may last"},
        HostileAsset{"SoundFileOfTwoGigabytes",
                     [](const auto& a) {
                         // The ull suffix matters: the result is 2147483648, one more than a
                         // 32-bit int can hold.
                         rs_test::WriteSparse(a / "sounds/huge.wav", 2ull << 30);
                         return std::string("sounds/huge.wav");
                     },
                     "sound", "bytes long, more than"}),
    [](const ::testing::TestParamInfo<HostileAsset>& info) { return std::string(info.param.name); });

// The limits refuse what is too large, not what is merely large.
TEST(HostileAssetLimits, ASoundOfTenMinutesStillLoads) {
    TempDir assets;
    engine::Resources::SetRoot(assets.path());
    // Exactly 600 s, so the limit itself is still allowed: a check with >= in place of > would
    // fail here.
    TempDir::Write(assets / "sounds/ten.wav", rs_test::SilentWav(100, 100 * 600));
    std::string error;
    EXPECT_NE(engine::AudioClip::Load("sounds/ten.wav", error), nullptr) << error;
}

}  // namespace
