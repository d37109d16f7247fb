/*
 * Runs the built levelcheck program through the shell and checks its exit code and both of its
 * output streams for a number of command lines. Each case sends the two streams to files in the
 * fixture's temporary folder and reads them back once the program has ended.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/common/temp_dir.h"

namespace {

// The levelcheck program as built: what its command line answers.
struct ProgramCase {
    const char* name;
    std::string args;
    int code;
    std::string out;  // part of standard output; empty: nothing in particular
    std::string err;  // part of standard error; empty: nothing at all
};

void PrintTo(const ProgramCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelCheckProgram : public ::testing::TestWithParam<ProgramCase> {
protected:
    rs_test::TempDir dir;
};

TEST_P(LevelCheckProgram, AnswersItsCommandLine) {
    const ProgramCase& c = GetParam();
    // The arguments are not quoted, so the shell splits them: "/tmp /tmp" reaches the program as
    // two folders.
    const std::string cmd = std::string(RS_LEVELCHECK_EXE) + " " + c.args + " >" +
                            (dir / "out").string() + " 2>" + (dir / "err").string();
    const int status = std::system(cmd.c_str());
    const std::string out = rs_test::TempDir::Read(dir / "out");
    const std::string err = rs_test::TempDir::Read(dir / "err");
    // std::system returns a wait status, from which the exit code must be taken out. A shell that
    // did not exit normally counts as -1, which no case expects.
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.code) << out << err;
    EXPECT_NE(out.find(c.out), std::string::npos) << out;
    if (c.err.empty()) {
        EXPECT_EQ(err, "");
    } else {
        EXPECT_NE(err.find(c.err), std::string::npos) << err;
        EXPECT_LT(err.size(), 200u) << "a usage error is a line or two: " << err;
    }
}

// Usage errors end with 2 and speak on standard error. A missing folder is a failed check instead:
// it ends with 1, and its reason goes to standard output.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelCheckProgram,
    ::testing::Values(
        ProgramCase{"HelpGoesToStandardOutput", "--help", 0, "--rising", ""},
        ProgramCase{"HelpStatesTheSmoothRule", "--help", 0,
                    "--smooth                    The difficulty figure may rise at most 0.50", ""},
        ProgramCase{"VersionIsPrinted", "--version", 0, "levelcheck (Rail shapes) ", ""},
        ProgramCase{"AnUnknownOptionIsNamed", "--bogus", 2, "",
                    "levelcheck: there is no option --bogus"},
        ProgramCase{"ASecondFolderIsNotTaken", "/tmp /tmp", 2, "",
                    "levelcheck: \"/tmp\" is not expected here"},
        ProgramCase{"AFolderThatIsMissingFails", "/nonexistent/assets", 1, "is not a folder", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
