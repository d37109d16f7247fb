// Runs the game in a real window (SDL's offscreen video driver, Mesa's software renderer) and
// checks the pictures it takes.
#include <sys/wait.h>

#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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
    "ALSOFT_DRIVERS=null LP_NUM_THREADS=2 ";

// Runs the game with `args` in `dir`, the log in dir/log; the exit code. Runs that are pictured
// give a seed: a window otherwise seeds the random source afresh each run, and particles land
// elsewhere.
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
    const char* picture;
    float x, y;  // fractions of the picture from the top-left
    PngProbe::Rgb colour;
    int tolerance;
};

// Checks a table of colours against the pictures of one run, each failure naming its case.
void ExpectColours(const TempDir& dir, std::initializer_list<ColourAt> table) {
    for (const ColourAt& c : table) {
        SCOPED_TRACE(c.what);
        PngProbe png((dir / c.picture).string());
        ASSERT_TRUE(png.ok()) << c.picture << " was not written";
        ASSERT_FALSE(png.Blank()) << c.picture;
        const PngProbe::Rgb seen = png.At(c.x, c.y);
        EXPECT_LE(PngProbe::Distance(seen, c.colour), c.tolerance)
            << c.picture << " at " << c.x << ", " << c.y << ": saw " << seen.r << "," << seen.g
            << "," << seen.b;
    }
}

// The first dark band of a console input field from the top, as a fraction; -1 when none.
float ConsoleFieldAt(const PngProbe& png) {
    for (float y = 0.0f; y < 0.6f; y += 0.005f) {
        if (png.ShareNear({26, 28, 36}, 24, 0.1f, y, 0.5f, y + 0.01f) > 0.5f) {
            return y;
        }
    }
    return -1.0f;
}

// The fixture scene of every renderer, played by a script: the console opened, typed into and
// pictured, closed again, and the scene pictured at the end (--screenshot).
TEST_F(WindowTest, TheFixtureSceneIsDrawnAsItShould) {
    TempDir::Write(dir / "run.script",
                   "wait 5\n"
                   "key backquote\n"
                   "wait 30\n"
                   "type Привет\n"
                   "wait 2\n"
                   "screenshot " + (dir / "console.png").string() + "\n"
                   "wait 1\n"  // the picture is of the end of the frame
                   "key backquote\n"
                   "wait 40\n");
    const int code = RunGame(kOffscreen,
                             "--frames 80 --seed 7 --assets " + std::string(kFixtureAssets) +
                                 " --script " + (dir / "run.script").string() +
                                 " --screenshot " + (dir / "shot.png").string(),
                             dir);
    const std::string log = TempDir::Read(dir / "log");
    ASSERT_EQ(code, 0) << log;
    ExpectCleanLog(log);
    PngProbe shot((dir / "shot.png").string());
    ASSERT_TRUE(shot.ok()) << log;
    EXPECT_EQ(shot.width(), 540);
    EXPECT_EQ(shot.height(), 960);
    ExpectColours(dir, {
        // The soft gradient: blue-grey above, warm below.
        {"SkyAtTheTop", "shot.png", 0.02f, 0.2f, {199, 216, 234}, 20},
        {"WarmAtTheBottom", "shot.png", 0.02f, 0.94f, {231, 212, 203}, 20},
        // The UI canvas: a blue bar at the top, a green button at the bottom.
        {"TopBar", "shot.png", 0.1f, 0.04f, {89, 140, 242}, 16},
        {"PlayButton", "shot.png", 0.26f, 0.88f, {77, 204, 115}, 16},
        // The lit scene: the red cube on the left, the blue ball on the right, the red finish
        // disc near the camera, all on a light board.
        {"RedCube", "shot.png", 0.219f, 0.49f, {154, 43, 54}, 40},
        {"BlueBall", "shot.png", 0.777f, 0.479f, {95, 171, 255}, 40},
        {"RedFinish", "shot.png", 0.46f, 0.625f, {222, 62, 77}, 40},
        {"Board", "shot.png", 0.37f, 0.40f, {227, 232, 248}, 20},
        // With the console open the scene is still drawn below it.
        {"ButtonUnderTheConsole", "console.png", 0.26f, 0.88f, {77, 204, 115}, 16},
    });
    // White letters in the bar's middle and the button's, none at the bar's ends.
    EXPECT_GT(shot.ShareNear({255, 255, 255}, 40, 0.3f, 0.04f, 0.7f, 0.1f), 0.05f);
    EXPECT_GT(shot.ShareNear({255, 255, 255}, 40, 0.4f, 0.86f, 0.6f, 0.91f), 0.05f);
    EXPECT_EQ(shot.ShareNear({255, 255, 255}, 40, 0.05f, 0.04f, 0.2f, 0.1f), 0.0f);
    // The console: its dark input field with the typed letters, gone again at the end.
    PngProbe console((dir / "console.png").string());
    ASSERT_TRUE(console.ok()) << log;
    const float field = ConsoleFieldAt(console);
    ASSERT_GE(field, 0.0f) << "no console input field seen";
    EXPECT_GT(console.ShareNear({255, 255, 255}, 60, 0.0f, field - 0.03f, 0.5f, field + 0.04f),
              0.02f);
    EXPECT_LT(ConsoleFieldAt(shot), 0.0f) << "the console did not close";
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
                             "--frames 36 --seed 7 --assets " + std::string(kFixtureAssets) +
                                 " --script " + (dir / "open.script").string() +
                                 " --screenshot " + (dir / "last.png").string(),
                             dir);
    ASSERT_EQ(code, 0) << TempDir::Read(dir / "log");
    PngProbe png((dir / "last.png").string());
    ASSERT_TRUE(png.ok());
    // The console's empty input field, dark, where the board was light.
    EXPECT_GE(ConsoleFieldAt(png), 0.0f);
}

// Two pictures asked for in one frame are both written, the same frame in each.
TEST_F(WindowTest, TwoScreenshotLinesInOneFrameEachWriteTheirPicture) {
    TempDir::Write(dir / "two.script", "wait 3\nscreenshot " + (dir / "a.png").string() +
                                           "\nscreenshot " + (dir / "b.png").string() +
                                           "\nwait 2\n");
    const int code = RunGame(kOffscreen,
                             "--frames 8 --seed 7 --assets " + std::string(kFixtureAssets) +
                                 " --script " + (dir / "two.script").string(),
                             dir);
    const std::string log = TempDir::Read(dir / "log");
    ASSERT_EQ(code, 0) << log;
    PngProbe a((dir / "a.png").string());
    PngProbe b((dir / "b.png").string());
    ASSERT_TRUE(a.ok()) << log;
    ASSERT_TRUE(b.ok()) << log;
    EXPECT_EQ(PngProbe::Distance(a.At(0.1f, 0.04f), b.At(0.1f, 0.04f)), 0);
}

// The same window through a virtual X server (GLX instead of EGL), where one is installed.
TEST_F(WindowTest, UnderAVirtualXServerTheWindowDrawsTheSameScene) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    const int code = RunGame(
        "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 "
        "ALSOFT_DRIVERS=null LP_NUM_THREADS=2 xvfb-run -a -s '-screen 0 1280x1024x24' ",
        "--frames 10 --seed 7 --assets " + std::string(kFixtureAssets) + " --screenshot " +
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

// The shipped game in a window, played by pointer events: the main menu, a tap on Start, the
// first level with its shape swiped onto its finish, and the victory screen two seconds later.
// Each screen is pictured (a frame after the input that opened it) and checked for its colours.
TEST_F(WindowTest, TheShippedGameShowsItsMenuPlayAndVictory) {
    TempDir::Write(dir / "play.script",
                   "wait 20\n"
                   "screenshot " + (dir / "menu.png").string() + "\n"
                   "wait 1\n"
                   "button ButtonStartGame\n"
                   "wait 30\n"
                   "screenshot " + (dir / "play.png").string() + "\n"
                   "wait 1\n"
                   "press-on Shape Red(Clone)\n"
                   "wait 3\n"
                   "release-on Finish Red 2\n"
                   "wait 40\n"
                   "screenshot " + (dir / "home.png").string() + "\n"
                   "wait 140\n"
                   "screenshot " + (dir / "victory.png").string() + "\n"
                   "wait 2\n");
    const int code = RunGame(kOffscreen,
                             "--frames 240 --seed 7 --script " + (dir / "play.script").string() +
                                 " --report " + (dir / "report.json").string(),
                             dir);
    const std::string log = TempDir::Read(dir / "log");
    ASSERT_EQ(code, 0) << log;
    ExpectCleanLog(log);
    const std::string report = TempDir::Read(dir / "report.json");
    EXPECT_NE(report.find("\"levelsWon\": 1"), std::string::npos) << report;
    EXPECT_NE(report.find("UIVictoryScreen"), std::string::npos) << report;
    ExpectColours(dir, {
        // The main menu: the title card, its dark title, the green Start button, the level's
        // dark board between them and the soft sky.
        {"MenuTitleCard", "menu.png", 0.15f, 0.2f, {255, 255, 255}, 12},
        {"MenuTitleText", "menu.png", 0.5f, 0.156f, {43, 56, 84}, 40},
        {"MenuStartButton", "menu.png", 0.3f, 0.84f, {31, 125, 69}, 20},
        {"MenuBoard", "menu.png", 0.15f, 0.6f, {39, 45, 62}, 16},
        {"MenuSky", "menu.png", 0.03f, 0.05f, {191, 212, 233}, 20},
        // Play: the dark orange Restart and blue Menu buttons on the top bar, the red shape
        // near the bottom of the play area (as large as the framing lets a piece be) and the
        // rail above it, the board reaching down to the tip line above the buttons.
        {"PlayRestartButton", "play.png", 0.075f, 0.065f, {184, 79, 10}, 20},
        {"PlayMenuButton", "play.png", 0.9f, 0.065f, {51, 97, 199}, 20},
        {"PlayShape", "play.png", 0.46f, 0.675f, {217, 54, 51}, 40},
        {"PlayRail", "play.png", 0.5f, 0.55f, {126, 142, 177}, 40},
        {"PlayBoard", "play.png", 0.1f, 0.8f, {39, 45, 62}, 20},
        // The showcase row's cube: outlined in the shape's red while it is away (the sky shows
        // through its middle), filled red once it is home. The red shape sits beside the hand
        // that shows the gesture.
        {"ShowcaseAwayEdge", "play.png", 0.122f, 0.174f, {230, 56, 51}, 40},
        {"ShowcaseAwayMiddle", "play.png", 0.194f, 0.174f, {202, 220, 240}, 24},
        {"ShowcaseHomeMiddle", "home.png", 0.194f, 0.174f, {230, 56, 51}, 40},
        // Victory: the opaque panel over the board and the green Next button; the top bar is
        // gone.
        {"VictoryPanel", "victory.png", 0.15f, 0.6f, {255, 255, 255}, 12},
        {"VictoryPanelTop", "victory.png", 0.15f, 0.3f, {255, 255, 255}, 12},
        {"VictoryNextButton", "victory.png", 0.3f, 0.84f, {31, 125, 69}, 20},
        {"VictoryNoTopBar", "victory.png", 0.9f, 0.065f, {193, 214, 236}, 20},
    });
    PngProbe menu((dir / "menu.png").string());
    PngProbe victory((dir / "victory.png").string());
    ASSERT_TRUE(menu.ok() && victory.ok()) << log;
    // Dark letters on the title card and the victory panel, white ones on the buttons.
    EXPECT_GT(menu.ShareNear({43, 56, 84}, 40, 0.2f, 0.12f, 0.8f, 0.19f), 0.05f);
    EXPECT_GT(victory.ShareNear({43, 56, 84}, 40, 0.25f, 0.16f, 0.75f, 0.27f), 0.05f);
    EXPECT_GT(menu.ShareNear({255, 255, 255}, 40, 0.4f, 0.82f, 0.6f, 0.87f), 0.05f);
    EXPECT_GT(victory.ShareNear({255, 255, 255}, 40, 0.35f, 0.82f, 0.65f, 0.87f), 0.05f);
}

// The same game code runs in the window and headless: a scripted level gives the same record
// either way (a scripted window steps its time by exactly 1/60 s, as headless does).
TEST_F(WindowTest, AScriptedRunEndsTheSameInTheWindowAndHeadless) {
    TempDir::Write(dir / "play.script",
                   "wait 20\n"
                   "button ButtonStartGame\n"
                   "wait 30\n"
                   "press-on Shape Red(Clone)\n"
                   "wait 3\n"
                   "release-on Finish Red 2\n"
                   "wait 150\n");
    const std::string args = "--frames 210 --seed 7 --script " + (dir / "play.script").string();
    ASSERT_EQ(RunGame(kOffscreen, args + " --report " + (dir / "window.json").string(), dir), 0)
        << TempDir::Read(dir / "log");
    std::filesystem::remove(dir / "prefs.json");
    ASSERT_EQ(RunGame("", args + " --headless --report " + (dir / "headless.json").string(), dir),
              0)
        << TempDir::Read(dir / "log");
    const auto window = nlohmann::json::parse(TempDir::Read(dir / "window.json"));
    const auto headless = nlohmann::json::parse(TempDir::Read(dir / "headless.json"));
    for (const char* key : {"frames", "levelsWon", "openScreen", "level", "completeCount",
                            "playerData"}) {
        EXPECT_EQ(window.value(key, nlohmann::json()), headless.value(key, nlohmann::json()))
            << key;
    }
    EXPECT_EQ(window.value("levelsWon", 0), 1);
}

}  // namespace
