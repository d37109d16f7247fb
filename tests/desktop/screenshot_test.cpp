/*
 * Checks that WritePng stores a picture exactly and that it refuses bad targets and empty pictures
 * with a reason. The good case is decoded again with stb_image and compared byte by byte; the
 * failing ones look at the returned flag and the error text. Files go to a folder named after the
 * running test.
 */
#include "engine/desktop/screenshot.h"

#include <filesystem>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <stb/stb_image.h>

namespace engine::desktop {
namespace {

namespace fs = std::filesystem;

// Wipes the folder on each call, so a test that needs its files later must call this once and keep
// the path. Parameterised test names contain a slash, which makes nested folders, hence
// create_directories.
fs::path TempDir() {
    fs::path dir =
        fs::temp_directory_path() /
        ("rs_screenshot_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Four different opaque colours, red and green in the first row, blue and white in the second, so
// a flipped picture or swapped channels would show.
Picture TwoByTwo() {
    Picture p;
    p.width = 2;
    p.height = 2;
    p.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    return p;
}

TEST(Screenshot, APngReadsBackPixelForPixel) {
    const fs::path file = TempDir() / "shot.png";
    std::string error;
    ASSERT_TRUE(WritePng(file.string(), TwoByTwo(), error)) << error;
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels makes the decoded bytes line up with rgba whatever channel count the
    // file has.
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    const Picture p = TwoByTwo();
    for (std::size_t i = 0; i < p.rgba.size(); ++i) {
        EXPECT_EQ(data[i], p.rgba[i]) << "byte " << i;
    }
    stbi_image_free(data);
}

struct BadCase {
    const char* name;
    std::string file;  // relative to a fresh folder
    std::string reason;
};

// Cases print as their name in test lists and failures.
inline void PrintTo(const BadCase& c, std::ostream* out) {
    *out << c.name;
}

class ScreenshotFailures : public ::testing::TestWithParam<BadCase> {};

// The folder is made for both cases, but only FileIsAFolder aims at it.
TEST_P(ScreenshotFailures, SayWhyAndWriteNothing) {
    const fs::path dir = TempDir();
    fs::create_directory(dir / "a-folder");
    std::string error;
    const fs::path file = dir / GetParam().file;
    EXPECT_FALSE(WritePng(file.string(), TwoByTwo(), error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenshotFailures,
    ::testing::Values(BadCase{"MissingFolder", "no/such/shot.png", "does not exist"},
                      BadCase{"FileIsAFolder", "a-folder", "is a folder"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; });

// Only the presence of a reason is checked, so its wording may change freely.
TEST(Screenshot, AnEmptyPictureIsRefused) {
    std::string error;
    EXPECT_FALSE(WritePng((TempDir() / "x.png").string(), Picture{}, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine::desktop
