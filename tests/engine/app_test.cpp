#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <chrono>
#include <thread>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/options.h"
#include "app/run.h"
#include "app/run_report.h"
#include "engine/assets/report.h"
#include "tests/common/case_name.h"
#include "tests/common/log_capture.h"
#include "tests/common/temp_dir.h"

namespace {

// The game program as built, and the fixture assets with a small scene.
constexpr const char* kGame = RS_GAME_EXE;
constexpr const char* kFixtureAssets = RS_FIXTURE_ASSETS;

struct Result {
    int code = -1;
    std::string out;
    std::string err;
};

class AppTest : public ::testing::Test {
protected:
    // Runs the game with `args` (paths made of the temp folder's safe characters only).
    Result Game(const std::string& args, const std::string& environment = "") {
        const std::string cmd = environment + " " + std::string(kGame) + " " + args + " >" +
                                (dir / "out").string() + " 2>" + (dir / "err").string();
        Result r;
        const int status = std::system(cmd.c_str());
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = rs_test::TempDir::Read(dir / "out");
        r.err = rs_test::TempDir::Read(dir / "err");
        return r;
    }
    std::string Prefs() const { return " --prefs " + (dir / "prefs.json").string(); }

    rs_test::TempDir dir;
};

TEST_F(AppTest, BadOptionIsAUsageError) {
    const Result r = Game("--frames many" + Prefs());
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("--frames"), std::string::npos) << r.err;
}

TEST_F(AppTest, UnknownOptionIsAUsageError) {
    EXPECT_EQ(Game("--fly" + Prefs()).code, 2);
}

TEST_F(AppTest, HelpExitsWithZero) {
    const Result r = Game("--help");
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("--headless"), std::string::npos);
    // The built-in player plays in a window too.
    EXPECT_NE(r.out.find("plays it, in the window or headless"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("(headless)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("--version"), std::string::npos) << r.out;
}

TEST_F(AppTest, VersionIsPrintedOnStandardOutput) {
    const Result r = Game("--version");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "game (Rail shapes) 1.0.0\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(AppTest, MissingSceneFailsWithOneLineNamingIt) {
    std::filesystem::create_directory(dir / "empty-assets");
    const Result r = Game("--headless --assets " + (dir / "empty-assets").string() + Prefs());
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("scenes/game.json"), std::string::npos) << r.err;
}

TEST_F(AppTest, AssetsFolderThatIsMissingOrAFileFailsSayingWhich) {
    rs_test::TempDir::Write(dir / "a-file", "x");
    struct Case {
        std::string folder;
        const char* reason;
    };
    for (const Case& c : {Case{(dir / "missing").string(), "does not exist"},
                          Case{(dir / "a-file").string(), "is not a folder"}}) {
        SCOPED_TRACE(c.folder);
        const Result r = Game("--headless --frames 1 --assets " + c.folder + Prefs());
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find("the assets folder " + c.folder + " " + c.reason), std::string::npos)
            << r.err;
    }
}

TEST_F(AppTest, FailedRunStillWritesItsReport) {
    std::filesystem::create_directory(dir / "empty-assets");
    const std::string report = (dir / "r.json").string();
    const Result r = Game("--headless --report " + report + " --assets " +
                          (dir / "empty-assets").string() + Prefs());
    EXPECT_EQ(r.code, 1);
    const auto json = nlohmann::json::parse(rs_test::TempDir::Read(report));
    EXPECT_EQ(json["frames"], 0);
    EXPECT_EQ(json["log"]["error"], 1);
}

TEST_F(AppTest, FramesAndReportOnTheFixtureScene) {
    const std::string report = (dir / "r.json").string();
    const Result r = Game("--headless --frames 120 --report " + report + " --assets " +
                          kFixtureAssets + Prefs());
    ASSERT_EQ(r.code, 0) << r.err;
    const auto json = nlohmann::json::parse(rs_test::TempDir::Read(report));
    EXPECT_EQ(json["frames"], 120);
    EXPECT_EQ(json["levelsWon"], 0);
    EXPECT_TRUE(json["openScreen"].is_null());
    EXPECT_TRUE(json["level"].is_null());
    EXPECT_EQ(json["completeCount"], 0);
    EXPECT_TRUE(json["playerData"].is_object());
    EXPECT_EQ(json["log"], nlohmann::json::parse(R"({"log": 0, "warning": 0, "error": 0})"));
    EXPECT_TRUE(json["console"].is_array());
}

// A host that owns the frame loop (the browser) calls a run's frames one at a time: the same
// frames, wins, stored progress and exit code as the backend's own loop (the game program, in
// a process of its own: one process holds one run of the game's entity contexts), and no frame
// after the end.
struct SteppedCase {
    std::string name;
    std::string assets;  // empty: the shipped game
    bool autoplay;
    std::optional<int> frames;
};
class SteppedSession : public AppTest, public ::testing::WithParamInterface<SteppedCase> {};

TEST_P(SteppedSession, PlaysAsTheBackendsOwnLoopDoes) {
    const SteppedCase& c = GetParam();
    app::Options options;
    options.headless = true;
    options.autoplay = c.autoplay;
    std::string args = "--headless";
    if (c.autoplay) {
        options.levels = 2;
        args += " --autoplay --levels 2";
    }
    if (c.frames) {
        options.frames = c.frames;
        args += " --frames " + std::to_string(*c.frames);
    }
    if (!c.assets.empty()) {
        options.assets = c.assets;
        args += " --assets " + c.assets;
    }
    const Result loopRun = Game(args + " --prefs " + (dir / "loop-prefs.json").string() +
                                " --report " + (dir / "loop-report.json").string());
    ASSERT_EQ(loopRun.code, app::kExitDone) << loopRun.err;

    options.prefs = (dir / "stepped-prefs.json").string();
    options.report = (dir / "stepped-report.json").string();
    app::Session session;
    ASSERT_TRUE(session.Start(options));
    int frames = 0;
    while (session.Frame()) {
        ++frames;
    }
    EXPECT_FALSE(session.Frame()) << "a frame after the end";
    EXPECT_EQ(session.Finish(), app::kExitDone);

    const auto loop = nlohmann::json::parse(rs_test::TempDir::Read(dir / "loop-report.json"));
    const auto stepped = nlohmann::json::parse(rs_test::TempDir::Read(dir / "stepped-report.json"));
    EXPECT_EQ(frames, loop["frames"]);
    EXPECT_EQ(stepped["frames"], loop["frames"]);
    EXPECT_EQ(stepped["levelsWon"], loop["levelsWon"]);
    EXPECT_EQ(stepped["playerData"], loop["playerData"]);
    if (c.frames) {
        EXPECT_EQ(frames, *c.frames);
    } else {
        EXPECT_EQ(stepped["levelsWon"], 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SteppedSession,
    ::testing::Values(SteppedCase{"TwoLevelsOfTheBuiltInPlayer", "", true, std::nullopt},
                      SteppedCase{"AFrameLimitOnTheFixtureScene", kFixtureAssets, false, 30}),
    [](const ::testing::TestParamInfo<SteppedCase>& info) { return info.param.name; });

TEST_F(AppTest, ASessionThatCouldNotStartRunsNoFrameAndFinishesWithItsCode) {
    app::Session session;
    app::Options options;
    options.headless = true;
    options.assets = (dir / "no-such-assets").string();
    options.prefs = (dir / "prefs.json").string();
    EXPECT_FALSE(session.Start(options));
    EXPECT_FALSE(session.Frame());
    EXPECT_EQ(session.Finish(), app::kExitFailure);
}

TEST_F(AppTest, BadScriptLineIsAUsageErrorNamingFileAndLine) {
    const auto script = dir / "s.txt";
    rs_test::TempDir::Write(script, "wait 1\nfly away\n");
    const Result r =
        Game("--headless --script " + script.string() + " --assets " + kFixtureAssets + Prefs());
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(script.string() + ":2: unknown command \"fly\""), std::string::npos)
        << r.err;
}

// Without a display the game says so in one line and the built-in player plays headless; the
// same when SDL's video driver has no OpenGL (the dummy driver), so no window can open. Assets
// without a level list get plain frames, and a script is played as it is.
struct NoWindowCase {
    const char* name;
    std::string environment;
    std::string args;
    std::string says;     // on the log, once
    std::string instead;  // on the log
    std::string prints;   // on standard output; empty for nothing in particular
};

// Cases print as their name in test lists and failures.
inline void PrintTo(const NoWindowCase& c, std::ostream* out) {
    *out << c.name;
}

class AppNoWindow : public AppTest, public ::testing::WithParamInterface<NoWindowCase> {};

TEST_P(AppNoWindow, SaysSoOnceAndPlaysHeadless) {
    const NoWindowCase& c = GetParam();
    std::string args = c.args;
    if (args.find("{script}") != std::string::npos) {
        rs_test::TempDir::Write(dir / "s.script", "wait 1\n");
        args.replace(args.find("{script}"), 8, (dir / "s.script").string());
    }
    const Result r = Game(args + Prefs(), c.environment);
    EXPECT_EQ(r.code, 0) << r.err;
    const std::size_t at = r.err.find(c.says);
    EXPECT_NE(at, std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(c.says, at + 1), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.instead), std::string::npos) << r.err;
    EXPECT_NE(r.out.find(c.prints), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppNoWindow,
    ::testing::Values(
        NoWindowCase{"NoDisplayPlaysTheAutoplay",
                     "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--levels 1",
                     "no display", "running the headless autoplay instead",
                     "autoplay: 1 level won"},
        NoWindowCase{"VideoDriverWithoutOpenGL", "env SDL_VIDEODRIVER=dummy", "--levels 1",
                     "no window (", "running the headless autoplay instead", "level 1 "},
        NoWindowCase{"AssetsWithoutLevels", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                     "--frames 2 --assets " + std::string(kFixtureAssets), "no display",
                     "no level list", ""},
        NoWindowCase{"AScriptIsPlayedAsItIs",
                     "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                     "--frames 5 --script {script} --assets " + std::string(kFixtureAssets),
                     "no display", "running the script headless instead", ""}),
    [](const ::testing::TestParamInfo<NoWindowCase>& info) { return info.param.name; });

TEST_F(AppTest, PreferencesDirectoryIsLeftAloneAndTheRunGoesOn) {
    std::filesystem::create_directory(dir / "prefs-dir");
    const Result r = Game("--headless --frames 1 --assets " + std::string(kFixtureAssets) +
                          " --prefs " + (dir / "prefs-dir").string());
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "prefs-dir"));
    EXPECT_NE(r.err.find("is not a regular file"), std::string::npos) << r.err;
}

TEST_F(AppTest, ReportWithTextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    // Text typed into the console reaches the report as it came; a stray byte must not stop
    // the report (or the program) from being written.
    engine::Report::SetSection("console", [] { return nlohmann::json::array({"typed \xff!"}); });
    const nlohmann::ordered_json report = app::BuildReport(3);
    engine::Report::RemoveSection("console");
    const auto file = dir / "r.json";
    ASSERT_TRUE(app::WriteReport(file, report));
    const auto json = nlohmann::json::parse(rs_test::TempDir::Read(file));
    EXPECT_EQ(json["frames"], 3);
    EXPECT_EQ(json["console"][0], "typed \xEF\xBF\xBD!");
}

TEST_F(AppTest, ReportInAFolderThatDoesNotExistIsAnErrorNamingFileAndReason) {
    rs_test::LogCapture log;
    const auto file = dir / "missing" / "r.json";
    EXPECT_FALSE(app::WriteReport(file, app::BuildReport(1)));
    EXPECT_TRUE(log.Contains(file.string())) << log.entries.back().message;
    EXPECT_TRUE(log.Contains("does not exist")) << log.entries.back().message;
}

struct OptionCase {
    std::vector<const char*> args;
    int code;
    const char* message = "";  // part of the text on the error stream
};

class OptionParse : public ::testing::TestWithParam<OptionCase> {};

TEST_P(OptionParse, GivesTheExitCodeAndSaysWhatIsWrong) {
    std::vector<const char*> argv{"game"};
    argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
    app::Options options;
    std::ostringstream out, err;
    EXPECT_EQ(app::ParseOptions(static_cast<int>(argv.size()), argv.data(), options, out, err),
              GetParam().code)
        << err.str();
    EXPECT_NE(err.str().find(GetParam().message), std::string::npos) << err.str();
    // A usage error is a line or two, not a page of digits.
    EXPECT_LT(err.str().size(), 200u) << err.str();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionParse,
    ::testing::Values(
        OptionCase{{"--headless", "--frames", "10", "--seed", "7"}, -1},
        OptionCase{{"--autoplay", "--levels", "3", "--screenshot", "x.png"}, -1},
        OptionCase{{"--frames", "0", "--seed", "4294967295"}, -1},
        OptionCase{{"--frames", "-1"},
                   2,
                   "--frames: expected a whole number from 0 to 2147483647, got \"-1\""},
        OptionCase{{"--frames", "99999999999"}, 2, "--frames: expected a whole number"},
        // Beyond any integer type: the range is still said.
        OptionCase{{"--frames", "99999999999999999999"},
                   2,
                   "--frames: expected a whole number from 0 to 2147483647"},
        OptionCase{{"--frames", "1.5"}, 2, "--frames: expected a whole number"},
        OptionCase{{"--seed", "-3"}, 2, "--seed: expected a whole number from 0 to 4294967295"},
        OptionCase{{"--seed", "4294967296"}, 2, "--seed: expected a whole number"},
        OptionCase{{"--levels", "0"}, 2, "--levels: expected a whole number from 1 to 2147483647"},
        // The argument library's own phrases, as plain sentences.
        OptionCase{{"--levels"}, 2, "game: --levels needs a value: N\n"},
        OptionCase{{"--levels", "3", "--levels", "4"},
                   2,
                   "game: --levels is given 2 times; it is taken once\n"},
        OptionCase{{"--bogus"}, 2, "game: there is no option --bogus\n"},
        OptionCase{{"--version"}, 0},
        // An empty file name would quietly mean the player's real preferences file.
        OptionCase{{"--prefs", ""}, 2, "--prefs: needs a file name"},
        OptionCase{{"--report", ""}, 2, "--report: needs a file name"},
        OptionCase{{"extra"}, 2, "game: \"extra\" is not expected here\n"},
        OptionCase{{"--help"}, 0}),
    [](const ::testing::TestParamInfo<OptionCase>& info) {
        std::string words;
        for (const char* arg : info.param.args) {
            words += std::string(arg) + " ";
        }
        return rs_test::CaseName(words, info.index);
    });

}  // namespace

// A report path is checked before the run, like the script: a FIFO would block the exit for
// ever, a folder or a missing folder would only fail after the whole run.
TEST_F(AppTest, ReportPathThatCannotTakeAFileIsAUsageErrorBeforeTheRun) {
    std::filesystem::create_directory(dir / "a-folder");
    ASSERT_EQ(::mkfifo((dir / "a-fifo").c_str(), 0600), 0);
    struct Case {
        std::string path;
        const char* reason;
    };
    for (const Case& c : {Case{(dir / "a-folder").string(), "not a regular file"},
                          Case{(dir / "a-fifo").string(), "not a regular file"},
                          Case{"/dev/null", "not a regular file"},
                          Case{(dir / "missing" / "r.json").string(), "does not exist"}}) {
        SCOPED_TRACE(c.path);
        const Result r = Game("--headless --frames 1 --report " + c.path + " --assets " +
                              kFixtureAssets + Prefs());
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json")) << "the run did not start";
    }
}

// A given preferences file in a folder that does not exist is a usage error, like the report's;
// no folder is made.
TEST_F(AppTest, PreferencesInAFolderThatDoesNotExistIsAUsageError) {
    const auto file = dir / "no" / "such" / "dir" / "p.json";
    const Result r = Game("--headless --frames 1 --assets " + std::string(kFixtureAssets) +
                          " --prefs " + file.string());
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(
        r.err.find("the folder " + (dir / "no" / "such" / "dir").string() + " does not exist"),
        std::string::npos)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "no"));
}

// The default location's folders are made, as they always were.
TEST_F(AppTest, TheDefaultPreferencesFoldersAreMade) {
    const Result r = Game("--headless --frames 3", "env XDG_DATA_HOME=" + (dir / "data").string());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "data" / "railshapes" / "prefs.json"))
        << r.err;
}

// A run from a terminal shows warnings, errors and the program's own lines; --verbose every row
// (the analytics fields, the debug rows); the report's console keeps every row either way.
TEST_F(AppTest, TheTerminalShowsWhatAPersonReadsAndVerboseShowsEveryRow) {
    const std::string report = (dir / "r.json").string();
    const Result quiet = Game("--headless --autoplay --levels 1 --report " + report + Prefs());
    ASSERT_EQ(quiet.code, 0) << quiet.err;
    EXPECT_EQ(quiet.err.find("level_number="), std::string::npos) << quiet.err;
    EXPECT_LT(std::count(quiet.err.begin(), quiet.err.end(), '\n'), 5) << quiet.err;
    const std::string console =
        nlohmann::json::parse(rs_test::TempDir::Read(report))["console"].dump();
    EXPECT_NE(console.find("level_number="), std::string::npos) << "the report keeps every row";

    std::filesystem::remove(dir / "prefs.json");
    const Result verbose = Game("--headless --autoplay --levels 1 --verbose" + Prefs());
    ASSERT_EQ(verbose.code, 0) << verbose.err;
    EXPECT_NE(verbose.err.find("level_number="), std::string::npos) << verbose.err;
}

// A loop of symbolic links is named as what it is, not as a missing file.
TEST_F(AppTest, SymlinkLoopsAreNamedAsSuch) {
    std::filesystem::create_symlink(dir / "loop-b", dir / "loop-a");
    std::filesystem::create_symlink(dir / "loop-a", dir / "loop-b");
    const std::string loop = (dir / "loop-a").string();
    const Result script = Game("--headless --frames 1 --script " + loop + Prefs());
    EXPECT_EQ(script.code, 2);
    EXPECT_NE(script.err.find("symbolic links"), std::string::npos) << script.err;
    const Result assets = Game("--headless --frames 1 --assets " + loop + Prefs());
    EXPECT_EQ(assets.code, 1);
    EXPECT_NE(assets.err.find("symbolic links"), std::string::npos) << assets.err;
}

TEST_F(AppTest, AHugeUnknownScriptWordIsEchoedCut) {
    const auto script = dir / "s.txt";
    rs_test::TempDir::Write(script, std::string(100000, 'w') + "\n");
    const Result r =
        Game("--headless --script " + script.string() + " --assets " + kFixtureAssets + Prefs());
    EXPECT_EQ(r.code, 2);
    EXPECT_LT(r.err.size(), 300u) << "the word is cut in the message";
    EXPECT_NE(r.err.find("(100000 characters)"), std::string::npos) << r.err;
}

namespace {

TEST(RunSeed, GivenSeedHoldsHeadlessRepeatsAWindowTakesTheClock) {
    app::Options options;
    EXPECT_EQ(app::SeedFor(options, true), 0u) << "a headless run repeats";
    options.seed = 42;
    EXPECT_EQ(app::SeedFor(options, true), 42u);
    EXPECT_EQ(app::SeedFor(options, false), 42u) << "--seed holds in a window too";
    options.seed.reset();
    // The clock in nanoseconds: two launches a moment apart do not share a seed.
    const std::uint32_t first = app::SeedFor(options, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_NE(app::SeedFor(options, false), first);
}

}  // namespace
