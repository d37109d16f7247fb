// Runs the game in a real window (SDL's offscreen video driver, Mesa's software renderer) and
// checks the pictures it takes.
#include <sys/wait.h>

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "png_probe.h"
#include "tests/engine/temp_dir.h"

namespace {

constexpr const char* kGame = RS_GAME_EXE;
constexpr const char* kFixtureAssets = RS_DESKTOP_FIXTURE_ASSETS;

struct GameRun {
    int code = -1;
    std::string err;
};

class WindowTest : public ::testing::Test {
protected:
    GameRun Game(const std::string& args) {
        // Mesa keeps a few allocations for the life of the process; leak reports of a GL
        // program are about the driver, not about the game.
        const std::string cmd =
            "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "
            "ASAN_OPTIONS=detect_leaks=0 ALSOFT_DRIVERS=null " +
            std::string(kGame) + " " + args + " --prefs " + (dir / "prefs.json").string() +
            " >" + (dir / "out").string() + " 2>" + (dir / "err").string();
        GameRun run;
        const int status = std::system(cmd.c_str());
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.err = TempDir::Read(dir / "err") + TempDir::Read(dir / "out");
        return run;
    }
    TempDir dir;
};

struct ColourAt {
    const char* what;
    float x, y;  // fractions of the picture from the top-left
    PngProbe::Rgb colour;
    int tolerance;
};

// Cases print as their name in test lists and failures.
inline void PrintTo(const ColourAt& c, std::ostream* out) {
    *out << c.what;
}

class FixtureScenePicture : public WindowTest, public ::testing::WithParamInterface<ColourAt> {
protected:
    static void SetUpTestSuite() {
        shared_ = new TempDir();
        const std::string cmd =
            "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "
            "ASAN_OPTIONS=detect_leaks=0 ALSOFT_DRIVERS=null " +
            std::string(kGame) + " --frames 20 --assets " + kFixtureAssets + " --prefs " +
            (*shared_ / "prefs.json").string() + " --screenshot " +
            (*shared_ / "shot.png").string() + " >" + (*shared_ / "log").string() + " 2>&1";
        const int status = std::system(cmd.c_str());
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static void TearDownTestSuite() {
        delete shared_;
        shared_ = nullptr;
    }
    static TempDir* shared_;
    static int code_;
};

TempDir* FixtureScenePicture::shared_ = nullptr;
int FixtureScenePicture::code_ = -1;

TEST_P(FixtureScenePicture, ShowsTheExpectedColourInItsPlace) {
    ASSERT_EQ(code_, 0) << TempDir::Read(*shared_ / "log");
    PngProbe png((*shared_ / "shot.png").string());
    ASSERT_TRUE(png.ok()) << TempDir::Read(*shared_ / "log");
    EXPECT_EQ(png.width(), 540);
    EXPECT_EQ(png.height(), 960);
    ASSERT_FALSE(png.Blank());
    const ColourAt& c = GetParam();
    const PngProbe::Rgb seen = png.At(c.x, c.y);
    EXPECT_LE(PngProbe::Distance(seen, c.colour), c.tolerance)
        << c.what << ": saw " << seen.r << "," << seen.g << "," << seen.b;
}

INSTANTIATE_TEST_SUITE_P(
    Places, FixtureScenePicture,
    ::testing::Values(
        // The soft gradient: blue-grey above, warm below.
        ColourAt{"SkyAtTheTop", 0.02f, 0.2f, {199, 216, 234}, 20},
        ColourAt{"WarmAtTheBottom", 0.02f, 0.94f, {231, 212, 203}, 20},
        // The UI canvas: a blue bar at the top, a green button at the bottom.
        ColourAt{"TopBar", 0.1f, 0.04f, {89, 140, 242}, 16},
        ColourAt{"PlayButton", 0.26f, 0.88f, {77, 204, 115}, 16},
        // The lit scene: the red cube on the left, the blue ball on the right, the red finish
        // disc near the camera, the yellow cone behind, all on a light board.
        ColourAt{"RedCube", 0.219f, 0.49f, {154, 43, 54}, 40},
        ColourAt{"BlueBall", 0.777f, 0.479f, {95, 171, 255}, 40},
        ColourAt{"RedFinish", 0.46f, 0.625f, {222, 62, 77}, 40},
        ColourAt{"Board", 0.37f, 0.40f, {227, 232, 248}, 20}),
    [](const ::testing::TestParamInfo<ColourAt>& info) { return info.param.what; });

TEST_F(FixtureScenePicture, TextIsDrawnInTheBarAndTheButton) {
    PngProbe png((*shared_ / "shot.png").string());
    ASSERT_TRUE(png.ok());
    // White letters cover part of the bar's middle and the button's middle, and none of the
    // bar's ends.
    EXPECT_GT(png.ShareNear({255, 255, 255}, 40, 0.3f, 0.04f, 0.7f, 0.1f), 0.05f);
    EXPECT_GT(png.ShareNear({255, 255, 255}, 40, 0.4f, 0.86f, 0.6f, 0.91f), 0.05f);
    EXPECT_EQ(png.ShareNear({255, 255, 255}, 40, 0.05f, 0.04f, 0.2f, 0.1f), 0.0f);
}

TEST_F(WindowTest, AScreenshotIntoAMissingFolderIsReportedAndTheRunStillSucceeds) {
    const GameRun run = Game("--frames 2 --assets " + std::string(kFixtureAssets) +
                         " --screenshot " + (dir / "no" / "such" / "shot.png").string());
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("does not exist"), std::string::npos) << run.err;
}

}  // namespace
