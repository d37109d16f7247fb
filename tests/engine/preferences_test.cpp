/*
 * Checks the preferences store kept in a JSON file: values and their kinds survive reopening,
 * unreadable files are moved aside, and a file that cannot be moved or read is never overwritten.
 * Most tests write a file by hand, open a store on it, change a value and then look at the store,
 * the directory and the captured warnings. Two tests fork a child process, one to kill it in the
 * middle of saving and one to open a file without the right to read it. The default path is tested
 * through environment variables, which are put back afterwards.
 */
#include "engine/assets/preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "tests/common/log_capture.h"
#include "tests/common/temp_dir.h"

namespace {

using engine::PreferencesStore;
namespace fs = std::filesystem;

// Each test gets its own directory, so backups and temporaries left by one cannot change the file
// names another expects.
class PreferencesTest : public ::testing::Test {
protected:
    fs::path file() const { return dir / "prefs.json"; }

    rs_test::LogCapture log;
    rs_test::TempDir dir;
};

TEST_F(PreferencesTest, ValuesSurviveARestart) {
    {
        PreferencesStore store(file());
        store.SetInt("level", 3);
        store.SetFloat("volume", 0.1f);
        store.SetString("playerData", "{\"a\":1}");
        store.SetString("gone", "x");
        store.DeleteKey("gone");
    }
    PreferencesStore again(file());
    EXPECT_EQ(again.GetInt("level"), 3);
    // 0.1f has no exact binary value, so exact equality shows that the float is not altered on its
    // way through the JSON text.
    EXPECT_EQ(again.GetFloat("volume"), 0.1f);
    EXPECT_EQ(again.GetString("playerData"), "{\"a\":1}");
    EXPECT_FALSE(again.HasKey("gone"));
    // Reads the file without the store, since the getters alone would not show which JSON kind
    // each value was saved as.
    const auto json = nlohmann::json::parse(rs_test::TempDir::Read(file()));
    EXPECT_TRUE(json["level"].is_number_integer());
    EXPECT_TRUE(json["volume"].is_number_float());
    EXPECT_TRUE(json["playerData"].is_string());
}

TEST_F(PreferencesTest, MissingKeyAndOtherKindGiveTheDefault) {
    PreferencesStore store(file());
    store.SetString("s", "text");
    // The key exists but holds a string; it is not converted, and the caller's default is
    // returned.
    EXPECT_EQ(store.GetInt("s", 5), 5);
    EXPECT_EQ(store.GetInt("absent", -1), -1);
    EXPECT_EQ(store.GetString("absent", "d"), "d");
}

TEST_F(PreferencesTest, NumbersInTheFileBeyondTheirKindsRangeGiveTheDefault) {
    // 1e300 is beyond the float range of about 3.4e38 and must not turn into infinity. 4294967296
    // is 2^32, which would become 0 if cut to 32 bits. The integer 7 is still accepted as a float.
    rs_test::TempDir::Write(file(), R"({"huge": 1e300, "big": 4294967296, "ok": 2.5, "int": 7})");
    PreferencesStore store(file());
    EXPECT_EQ(store.GetFloat("huge", -1.0f), -1.0f);
    EXPECT_EQ(store.GetInt("big", -1), -1);
    EXPECT_EQ(store.GetFloat("ok"), 2.5f);
    EXPECT_EQ(store.GetFloat("int"), 7.0f);
}

TEST_F(PreferencesTest, NonFiniteFloatIsRefusedWithAWarning) {
    PreferencesStore store(file());
    // JSON has no way to write infinity or NaN, so such a value could not be read back.
    store.SetFloat("x", std::numeric_limits<float>::infinity());
    store.SetFloat("y", std::nanf(""));
    EXPECT_FALSE(store.HasKey("x"));
    EXPECT_FALSE(store.HasKey("y"));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
}

TEST_F(PreferencesTest, CorruptFileIsMovedAsideAndTheStoreStartsEmpty) {
    rs_test::TempDir::Write(file(), "{ not json");
    // With the first backup name taken, the new backup must go to ".corrupt.1" and leave the older
    // one alone.
    rs_test::TempDir::Write(dir / "prefs.json.corrupt", "an older one");
    PreferencesStore store(file());
    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(rs_test::TempDir::Read(dir / "prefs.json.corrupt.1"), "{ not json");
    EXPECT_EQ(rs_test::TempDir::Read(dir / "prefs.json.corrupt"), "an older one");
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_TRUE(log.Contains("prefs.json.corrupt.1"));
    store.SetInt("a", 1);
    EXPECT_EQ(PreferencesStore(file()).GetInt("a"), 1);
}

TEST_F(PreferencesTest, CorruptFileThatCannotBeMovedAsideIsNeverOverwritten) {
    rs_test::TempDir::Write(file(), "garbage");
    rs_test::TempDir::Write(dir / "prefs.json.corrupt", "");
    // Together with the plain ".corrupt" name this takes 1000 names, up to ".corrupt.999". The
    // store finds no free one and keeps its values in memory, as overwriting would lose the only
    // copy.
    for (int i = 1; i < 1000; ++i) {
        rs_test::TempDir::Write(dir / ("prefs.json.corrupt." + std::to_string(i)), "");
    }
    PreferencesStore store(file());
    EXPECT_FALSE(store.persistent());
    store.SetInt("a", 1);
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(rs_test::TempDir::Read(file()), "garbage");
    EXPECT_TRUE(log.Contains("kept in memory only"));
}

TEST_F(PreferencesTest, FileThatIsNotAnObjectIsCorrupt) {
    rs_test::TempDir::Write(file(), "[1, 2]");
    PreferencesStore store(file());
    EXPECT_TRUE(fs::exists(dir / "prefs.json.corrupt"));
    // The file is moved and not copied, so its old path is free for the next save.
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(PreferencesTest, FileNestedTooDeeplyIsCorruptAndTheNextSaveWorks) {
    // Kept, such an entry would be written back on the next change, and writing recurses once
    // per level: a few hundred thousand brackets would overflow the stack.
    const int depth = 200000;
    // The brackets balance, so this is valid JSON and only its depth is at fault. The whole file
    // is refused, including the harmless "n".
    const std::string deep =
        R"({"n": 1, "deep": )" + std::string(depth, '[') + std::string(depth, ']') + "}";
    rs_test::TempDir::Write(file(), deep);
    PreferencesStore store(file());
    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(rs_test::TempDir::Read(dir / "prefs.json.corrupt"), deep);
    EXPECT_TRUE(log.Contains("nested deeper than"));
    store.SetInt("a", 1);
    EXPECT_EQ(PreferencesStore(file()).GetInt("a"), 1);
}

TEST_F(PreferencesTest, DirectoryPathIsLeftUntouchedAndNeverWritten) {
    const fs::path folder = dir / "a-folder";
    fs::create_directory(folder);
    rs_test::TempDir::Write(folder / "inside.txt", "keep");
    PreferencesStore store(folder);
    EXPECT_FALSE(store.persistent());
    store.SetInt("k", 1);
    EXPECT_EQ(store.GetInt("k"), 1);  // kept in memory
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(rs_test::TempDir::Read(folder / "inside.txt"), "keep");
    EXPECT_FALSE(fs::exists(dir / "a-folder.corrupt"));
    int entries = 0;
    // Counting the entries catches any stray file, whatever its name: only the folder itself may
    // be there.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
}

TEST_F(PreferencesTest, UnknownEntriesAreKeptThroughAWrite) {
    rs_test::TempDir::Write(file(), R"({"flags": [1, 2], "n": 1})");
    {
        PreferencesStore store(file());
        // The store has no getter for an array, so the default comes back, yet the entry must
        // survive the next save.
        EXPECT_EQ(store.GetInt("flags", 9), 9);
        store.SetInt("n", 2);
    }
    const auto json = nlohmann::json::parse(rs_test::TempDir::Read(file()));
    EXPECT_EQ(json["flags"], nlohmann::json::parse("[1, 2]"));
    EXPECT_EQ(json["n"], 2);
}

TEST_F(PreferencesTest, KillDuringWritesLeavesAWholeFile) {
    {
        PreferencesStore seed(file());
        // Makes sure that a whole file exists even if the child is killed before its first save.
        seed.SetString("payload", std::string(4096, 'a'));
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::Log::SetOutput(nullptr);
        PreferencesStore store(file());
        // The loop has no end, so the child never returns into the test runner; only the signal
        // stops it.
        for (int i = 0;; ++i) {
            // Both length and letter change on each pass, so no save is skipped as unchanged.
            // Lengths run from 4096 to 4096 + 99 x 97 = 13699 bytes, so old and new contents
            // differ in size.
            store.SetString("payload",
                            std::string(4096 + (i % 100) * 97, static_cast<char>('a' + i % 26)));
            store.SetInt("i", i);
        }
    }
    usleep(150000);
    // SIGKILL cannot be caught, so the child gets no chance to finish or tidy up a save.
    kill(child, SIGKILL);
    int status = 0;
    // Besides reaping the child, this ensures that it is gone before the file is read.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The false makes a parse error return a discarded value instead of throwing, so it is
    // reported by the check below.
    const auto json = nlohmann::json::parse(rs_test::TempDir::Read(file()), nullptr, false);
    ASSERT_FALSE(json.is_discarded());
    ASSERT_TRUE(json.is_object());
    EXPECT_TRUE(json["payload"].is_string());
    PreferencesStore after(file());
    EXPECT_TRUE(after.HasKey("payload"));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

TEST(PreferencesDefaultPath, UsesXdgDataHomeWhenItIsAbsolute) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old != nullptr ? old : "";
    setenv("XDG_DATA_HOME", "/some/data", 1);
    EXPECT_EQ(engine::Preferences::DefaultPath(), fs::path("/some/data/railshapes/prefs.json"));
    // A relative value is ignored and the path under HOME is used, which can be checked only if
    // HOME is itself absolute.
    setenv("XDG_DATA_HOME", "relative", 1);
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        EXPECT_EQ(engine::Preferences::DefaultPath(),
                  fs::path(home) / ".local/share/railshapes/prefs.json");
    }
    // An unset variable is put back as unset and not as an empty one.
    if (old != nullptr) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace

// Texts that are not one clean JSON object are unreadable files: moved aside, named, and the
// store goes on empty; nothing escapes as an exception.
struct UnreadableTextCase {
    const char* name;
    // A std::string and not a character pointer, because one case contains a NUL byte.
    std::string text;
    const char* reason;
};
void PrintTo(const UnreadableTextCase& c, std::ostream* os) {
    *os << c.name;
}

class UnreadableTextTest : public ::testing::TestWithParam<UnreadableTextCase> {
protected:
    rs_test::LogCapture log;
    rs_test::TempDir dir;
};

TEST_P(UnreadableTextTest, IsMovedAsideWithItsReason) {
    const fs::path file = dir / "prefs.json";
    rs_test::TempDir::Write(file, GetParam().text);
    PreferencesStore store(file);
    EXPECT_TRUE(store.values().empty());
    // Moving the bad file away frees the path, so the store can still save; this differs from a
    // file that could not be moved.
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(rs_test::TempDir::Read(dir / "prefs.json.corrupt"), GetParam().text);
    EXPECT_TRUE(log.Contains(GetParam().reason)) << "no \"" << GetParam().reason << "\" in the log";
}

// 1e999 and the 400-digit integer both exceed the double limit of about 1.8e308. The NUL case
// passes its length, as the string would otherwise end at the NUL and look like a good object; 22
// bytes come before it, so it is byte 23 counted from one.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableTextTest,
    ::testing::Values(
        UnreadableTextCase{"NumberBeyondDouble", R"({"a": 1e999})", "number overflow"},
        UnreadableTextCase{"IntegerOf400Digits", "{\"a\": " + std::string(400, '9') + "}",
                           "number overflow"},
        UnreadableTextCase{"BareHugeNumber", "1e999", "number overflow"},
        UnreadableTextCase{"NulByteBeforeMoreText",
                           std::string("{\"devconsole.size\": 3}\0{\"playerData\": \"lost", 42),
                           "NUL byte at byte 23"},
        UnreadableTextCase{"TextAfterTheObject", R"({"a": 1} {"b": 2})", "expected end of input"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesTest, AnUnchangedValueDoesNotRewriteTheFile) {
    // Compact, as no save of the store would write it: a rewrite would show.
    const std::string text = R"({"level":3,"volume":0.5,"name":"x","big":4000000000})";
    rs_test::TempDir::Write(file(), text);
    PreferencesStore store(file());
    store.SetInt("level", 3);  // read back unsigned, set signed: the same value
    store.SetFloat("volume", 0.5f);
    store.SetString("name", "x");
    // Equal text after three sets shows that none of them saved: any save would have changed the
    // layout.
    EXPECT_EQ(rs_test::TempDir::Read(file()), text);
    store.SetFloat("level", 3.0f);  // a float is another kind, even when equal
    EXPECT_NE(rs_test::TempDir::Read(file()), text);
    EXPECT_TRUE(nlohmann::json::parse(rs_test::TempDir::Read(file()))["level"].is_number_float());
}

TEST_F(PreferencesTest, StaleTemporariesOfKilledSavesAreRemovedOnOpen) {
    // Removal needs both an old file and an exactly matching name. Of the four files below, one is
    // too new, one belongs to another preferences file and one has extra characters at the end, so
    // only the first may go.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const fs::path stale = dir / ".prefs.json.tmp-Ab12Cd";
    const fs::path fresh = dir / ".prefs.json.tmp-Ef34Gh";  // a save that may still be running
    const fs::path foreign = dir / ".other.json.tmp-Ab12Cd";
    const fs::path longer = dir / ".prefs.json.tmp-Ab12Cd-mine";
    for (const fs::path& p : {stale, fresh, foreign, longer}) {
        rs_test::TempDir::Write(p, "{}");
    }
    // Done after the writing loop, because writing a file sets its time to now.
    for (const fs::path& p : {stale, foreign, longer}) {
        fs::last_write_time(p, old);
    }
    rs_test::TempDir::Write(file(), R"({"a": 1})");
    PreferencesStore store(file());
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(fresh));
    EXPECT_TRUE(fs::exists(foreign));
    EXPECT_TRUE(fs::exists(longer));
    EXPECT_EQ(store.GetInt("a"), 1);
}

// A file the game may not read is not corrupt: it stays where it is, untouched, and the run
// keeps its preferences in memory. As root every file is readable, so the store is opened by a
// child that has given its rights up.
TEST_F(PreferencesTest, FileThatMayNotBeReadIsLeftAloneNotMovedAside) {
    rs_test::TempDir::Write(file(), R"({"playerData": "precious"})");
    fs::permissions(file(), fs::perms::none);
    // Others may list and enter the directory but not write to it, so the child can reach the file
    // after giving up its rights.
    fs::permissions(dir.path(),
                    fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit code, as failed expectations in it would not reach the
    // parent: 0 means memory only, 1 that the store still counts as persistent, 3 that the rights
    // could not be dropped. Leaving with _exit skips destructors and exit handlers, so the fixture
    // is not torn down twice.
    if (child == 0) {
        if (::geteuid() == 0 && ::setuid(65534) != 0) {
            ::_exit(3);
        }
        PreferencesStore store(file());
        store.SetInt("a", 1);
        ::_exit(store.persistent() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The parent needs its rights back to read the file for the last check.
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
    // Rules out a child that died from a signal, whose status holds no exit code.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the store must live in memory only";
    EXPECT_FALSE(fs::exists(dir / "prefs.json.corrupt"));
    EXPECT_EQ(rs_test::TempDir::Read(file()), R"({"playerData": "precious"})");
}
