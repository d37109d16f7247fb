// Runs the game in a real window (SDL's offscreen video driver, Mesa's software renderer) and
// checks the pictures it takes.
#include <sys/wait.h>

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "png_probe.h"
#include "tests/common/temp_dir.h"

namespace {

using rs_test::TempDir;

constexpr const char* kGame = RS_GAME_EXE;
constexpr const char* kFixtureAssets = RS_DESKTOP_FIXTURE_ASSETS;

// The environment of a windowed run without an X server. Mesa keeps a few allocations for the
// life of the process; leak reports of a GL program are about the driver, not about the game.
constexpr const char* kOffscreen =
    "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 "
    "ALSOFT_DRIVERS=null ";

// Runs the game with `args` in `dir`, the log in dir/log; the exit code.
int RunGame(const std::string& prefix, const std::string& args, const TempDir& dir) {
    const std::string cmd = prefix + std::string(kGame) + " " + args + " --prefs " +
                            (dir / "prefs.json").string() + " >" + (dir / "log").string() +
                            " 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Sanitizer reports and the log's errors, which a clean run has none of.
void ExpectCleanLog(const std::string& log) {
    EXPECT_EQ(log.find("runtime error"), std::string::npos) << log;
    EXPECT_EQ(log.find("AddressSanitizer"), std::string::npos) << log;
    EXPECT_EQ(log.find("error: "), std::string::npos) << log;
    EXPECT_EQ(log.find("exception"), std::string::npos) << log;
}

struct GameRun {
    int code = -1;
    std::string err;
};

class WindowTest : public ::testing::Test {
protected:
    GameRun Game(const std::string& args) {
        GameRun run;
        run.code = RunGame(kOffscreen, args, dir);
        run.err = TempDir::Read(dir / "log");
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
    // One scripted run for the suite: the console opened, typed into and pictured, closed
    // again, and the scene pictured at the end.
    static void SetUpTestSuite() {
        shared_ = new TempDir();
        TempDir::Write(*shared_ / "run.script",
                       "wait 5\n"
                       "key backquote\n"
                       "wait 30\n"
                       "type Привет\n"
                       "wait 2\n"
                       "screenshot " + (*shared_ / "console.png").string() + "\n"
                       "wait 1\n"  // the picture is of the end of the frame
                       "key backquote\n"
                       "wait 40\n");
        code_ = RunGame(kOffscreen,
                        "--frames 80 --seed 7 --assets " + std::string(kFixtureAssets) + " --script " +
                            (*shared_ / "run.script").string() + " --screenshot " +
                            (*shared_ / "shot.png").string(),
                        *shared_);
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

TEST_F(FixtureScenePicture, TheScriptedRunIsClean) {
    EXPECT_EQ(code_, 0);
    ExpectCleanLog(TempDir::Read(*shared_ / "log"));
}

TEST_F(FixtureScenePicture, TheConsoleOpensOverTheSceneWithTheTypedText) {
    PngProbe png((*shared_ / "console.png").string());
    ASSERT_TRUE(png.ok()) << TempDir::Read(*shared_ / "log");
    // The console's input field: a dark box across the upper part of the screen, white
    // letters in it; the scene below is still drawn (the green button).
    bool field = false;
    float fieldY = 0.0f;
    for (float y = 0.0f; y < 0.6f && !field; y += 0.005f) {
        if (png.ShareNear({26, 28, 36}, 24, 0.1f, y, 0.5f, y + 0.01f) > 0.5f) {
            field = true;
            fieldY = y;
        }
    }
    ASSERT_TRUE(field) << "no input field seen";
    EXPECT_GT(png.ShareNear({255, 255, 255}, 60, 0.0f, fieldY - 0.03f, 0.5f, fieldY + 0.04f),
              0.02f);
    EXPECT_LE(PngProbe::Distance(png.At(0.26f, 0.88f), {77, 204, 115}), 16);
}

TEST_F(WindowTest, AScreenshotIntoAMissingFolderIsReportedAndTheRunStillSucceeds) {
    const GameRun run = Game("--frames 2 --assets " + std::string(kFixtureAssets) +
                         " --screenshot " + (dir / "no" / "such" / "shot.png").string());
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("does not exist"), std::string::npos) << run.err;
}

// --screenshot writes the last frame as it was shown: the console open over the scene.
TEST_F(WindowTest, TheScreenshotOptionWritesTheLastFrameShown) {
    TempDir::Write(dir / "open.script", "wait 5\nkey backquote\nwait 30\n");
    const int code = RunGame(kOffscreen,
                             "--frames 36 --assets " + std::string(kFixtureAssets) +
                                 " --script " + (dir / "open.script").string() +
                                 " --screenshot " + (dir / "last.png").string(),
                             dir);
    ASSERT_EQ(code, 0) << TempDir::Read(dir / "log");
    PngProbe png((dir / "last.png").string());
    ASSERT_TRUE(png.ok());
    // The console's empty input field, dark, where the board was light.
    bool field = false;
    for (float y = 0.0f; y < 0.6f && !field; y += 0.005f) {
        field = png.ShareNear({26, 28, 36}, 24, 0.1f, y, 0.5f, y + 0.01f) > 0.5f;
    }
    EXPECT_TRUE(field);
}

// The same window through a virtual X server (GLX instead of EGL), where one is installed.
TEST_F(WindowTest, UnderAVirtualXServerTheWindowDrawsTheSameScene) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    const int code = RunGame(
        "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 "
        "ALSOFT_DRIVERS=null xvfb-run -a -s '-screen 0 1280x1024x24' ",
        "--frames 10 --assets " + std::string(kFixtureAssets) + " --screenshot " +
            (dir / "x.png").string(),
        dir);
    const std::string log = TempDir::Read(dir / "log");
    ASSERT_EQ(code, 0) << log;
    EXPECT_NE(log.find("window open"), std::string::npos) << log;
    PngProbe png((dir / "x.png").string());
    ASSERT_TRUE(png.ok()) << log;
    EXPECT_FALSE(png.Blank());
    EXPECT_LE(PngProbe::Distance(png.At(0.1f, 0.04f), {89, 140, 242}), 16);
    EXPECT_LE(PngProbe::Distance(png.At(0.219f, 0.49f), {154, 43, 54}), 40);
}

// The shipped game in a window: a level played by a scripted swipe of its shape onto its
// finish, pictured while it plays.
TEST_F(WindowTest, TheGamePlaysAScriptedLevelCleanly) {
    TempDir::Write(dir / "play.script",
                   "wait 30\n"
                   "screenshot " + (dir / "play.png").string() + "\n"
                   "press-on Shape Red(Clone)\n"
                   "wait 3\n"
                   "release-on Finish Red 2\n"
                   "wait 120\n");
    const int code = RunGame(kOffscreen,
                             "--frames 160 --script " + (dir / "play.script").string(), dir);
    const std::string log = TempDir::Read(dir / "log");
    ASSERT_EQ(code, 0) << log;
    ExpectCleanLog(log);
    PngProbe png((dir / "play.png").string());
    ASSERT_TRUE(png.ok()) << log;
    EXPECT_FALSE(png.Blank());
    // The soft background above and below the board, the board, and the red of the level's
    // finish and shape somewhere in the middle.
    EXPECT_LE(PngProbe::Distance(png.At(0.03f, 0.1f), {193, 214, 234}), 24);
    EXPECT_LE(PngProbe::Distance(png.At(0.03f, 0.94f), {231, 213, 204}), 24);
    EXPECT_GT(png.ShareNear({218, 55, 52}, 40, 0.3f, 0.3f, 0.7f, 0.8f), 0.01f);
    // The rail between them: light against the dark board.
    EXPECT_GT(png.ShareNear({209, 220, 246}, 40, 0.45f, 0.47f, 0.55f, 0.57f), 0.05f);
}

}  // namespace
