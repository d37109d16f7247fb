// The shipped asset folder, copied and then hurt in one way, given to levelcheck and to the
// headless game: each run ends (under a time limit, so a hang fails instead of blocking the
// suite) with an error naming what is wrong, never a crash.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/common/hostile_assets.h"
#include "tests/common/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using rs_test::TempDir;

// One way to spoil the asset copy, with a piece of text that the output of both programs must
// contain afterwards.
struct HostileFolder {
    const char* name;
    std::function<void(const fs::path& assets)> hurt;
    const char* message;
};
void PrintTo(const HostileFolder& c, std::ostream* os) {
    *os << c.name;
}

// Rewrites every occurrence of `from` in the file. Without a match the file is written back
// unchanged and nothing is reported; `from` must not be empty, or the loop would never end.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = TempDir::Read(file);
    // The search resumes after the inserted text, so a `to` that contains `from` is not replaced
    // again.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    TempDir::Write(file, text);
}

class HostileFolderTest : public ::testing::TestWithParam<HostileFolder> {
protected:
    // The damage is done on a fresh copy for each test, before its body runs, so the source assets
    // stay as they are.
    HostileFolderTest() {
        fs::copy(RS_SOURCE_ASSETS_DIR, assets, fs::copy_options::recursive);
        GetParam().hurt(assets);
    }
    // Exit code of the program (-1 if it did not exit by itself, 124 on the time limit).
    int Run(const std::string& program, const std::string& args) {
        const std::string cmd = "timeout -s KILL 60 " + program + " " + args + " >" +
                                (dir / "out").string() + " 2>" + (dir / "err").string();
        const int status = std::system(cmd.c_str());
        // Both streams are joined, so a test finds the message whichever one it was printed to.
        text = TempDir::Read(dir / "out") + TempDir::Read(dir / "err");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TempDir dir;
    // Initialized from `dir`, which must therefore stay declared above it.
    fs::path assets = dir / "assets";
    std::string text;
};

TEST_P(HostileFolderTest, LevelcheckEndsNamingTheFault) {
    const int code = Run(RS_LEVELCHECK_EXE, assets.string());
    EXPECT_NE(code, 0) << text;
    EXPECT_NE(code, -1) << text;
    // With KILL as its signal, timeout ends with 128 + 9 = 137 when the limit is reached.
    EXPECT_NE(code, 137) << "killed at the time limit: " << text;
    EXPECT_NE(text.find(GetParam().message), std::string::npos) << text;
}

// Unlike levelcheck, the game may end with code 0 here, as long as it names the fault.
TEST_P(HostileFolderTest, TheHeadlessGameEndsNamingTheFault) {
    const int code = Run(RS_GAME_EXE, "--headless --frames 30 --assets " + assets.string() +
                                          " --prefs " + (dir / "prefs.json").string());
    EXPECT_NE(code, -1) << text;
    EXPECT_NE(code, 137) << "killed at the time limit: " << text;
    EXPECT_NE(text.find(GetParam().message), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileFolderTest,
    ::testing::Values(
        HostileFolder{"AFinishConfigNamingAChainOfTwentyThousandPrefabs",
                      [](const fs::path& a) {
                          rs_test::WritePrefabChain(a, 20000, "FinishConfig",
                                                    "particleSystemTemplate");
                          // Makes the finish config lead into the chain, whose 20000 links go far
                          // beyond the 32 files named in the message.
                          Replace(a / "prefabs/finish_config.json", "prefabs/finish_particles.json",
                                  "prefabs/link0.json");
                      },
                      "prefab references nest more than 32 files deep"},
        HostileFolder{"ASpriteThatIsAFifo",
                      [](const fs::path& a) {
                          // Opening a FIFO for reading normally blocks until a writer appears, so
                          // a plain open would hang until the time limit.
                          ASSERT_TRUE(rs_test::MakeFifo(a / "sprites/panel.png"));
                          Replace(a / "scenes/game.json", "sprites/panel.json",
                                  "sprites/panel.png");
                      },
                      "is a FIFO, not a file"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
