#include "engine/preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <limits>

#include "log_capture.h"
#include "temp_dir.h"

namespace {

using engine::PreferencesStore;
namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
protected:
    fs::path file() const { return dir / "prefs.json"; }

    LogCapture log;
    TempDir dir;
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
    EXPECT_EQ(again.GetFloat("volume"), 0.1f);
    EXPECT_EQ(again.GetString("playerData"), "{\"a\":1}");
    EXPECT_FALSE(again.HasKey("gone"));
    const auto json = nlohmann::json::parse(TempDir::Read(file()));
    EXPECT_TRUE(json["level"].is_number_integer());
    EXPECT_TRUE(json["volume"].is_number_float());
    EXPECT_TRUE(json["playerData"].is_string());
}

TEST_F(PreferencesTest, MissingKeyAndOtherKindGiveTheDefault) {
    PreferencesStore store(file());
    store.SetString("s", "text");
    EXPECT_EQ(store.GetInt("s", 5), 5);
    EXPECT_EQ(store.GetInt("absent", -1), -1);
    EXPECT_EQ(store.GetString("absent", "d"), "d");
}

TEST_F(PreferencesTest, NumbersInTheFileBeyondTheirKindsRangeGiveTheDefault) {
    TempDir::Write(file(), R"({"huge": 1e300, "big": 4294967296, "ok": 2.5, "int": 7})");
    PreferencesStore store(file());
    EXPECT_EQ(store.GetFloat("huge", -1.0f), -1.0f);
    EXPECT_EQ(store.GetInt("big", -1), -1);
    EXPECT_EQ(store.GetFloat("ok"), 2.5f);
    EXPECT_EQ(store.GetFloat("int"), 7.0f);
}

TEST_F(PreferencesTest, NonFiniteFloatIsRefusedWithAWarning) {
    PreferencesStore store(file());
    store.SetFloat("x", std::numeric_limits<float>::infinity());
    store.SetFloat("y", std::nanf(""));
    EXPECT_FALSE(store.HasKey("x"));
    EXPECT_FALSE(store.HasKey("y"));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
}

TEST_F(PreferencesTest, CorruptFileIsMovedAsideAndTheStoreStartsEmpty) {
    TempDir::Write(file(), "{ not json");
    TempDir::Write(dir / "prefs.json.corrupt", "an older one");
    PreferencesStore store(file());
    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(TempDir::Read(dir / "prefs.json.corrupt.1"), "{ not json");
    EXPECT_EQ(TempDir::Read(dir / "prefs.json.corrupt"), "an older one");
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_TRUE(log.Contains("prefs.json.corrupt.1"));
    store.SetInt("a", 1);
    EXPECT_EQ(PreferencesStore(file()).GetInt("a"), 1);
}

TEST_F(PreferencesTest, CorruptFileThatCannotBeMovedAsideIsNeverOverwritten) {
    TempDir::Write(file(), "garbage");
    TempDir::Write(dir / "prefs.json.corrupt", "");
    for (int i = 1; i < 1000; ++i)
        TempDir::Write(dir / ("prefs.json.corrupt." + std::to_string(i)), "");
    PreferencesStore store(file());
    EXPECT_FALSE(store.persistent());
    store.SetInt("a", 1);
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(TempDir::Read(file()), "garbage");
    EXPECT_TRUE(log.Contains("kept in memory only"));
}

TEST_F(PreferencesTest, FileThatIsNotAnObjectIsCorrupt) {
    TempDir::Write(file(), "[1, 2]");
    PreferencesStore store(file());
    EXPECT_TRUE(fs::exists(dir / "prefs.json.corrupt"));
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(PreferencesTest, FileNestedTooDeeplyIsCorruptAndTheNextSaveWorks) {
    // Kept, such an entry would be written back on the next change, and writing recurses once
    // per level: a few hundred thousand brackets would overflow the stack.
    const int depth = 200000;
    const std::string deep =
        R"({"n": 1, "deep": )" + std::string(depth, '[') + std::string(depth, ']') + "}";
    TempDir::Write(file(), deep);
    PreferencesStore store(file());
    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(TempDir::Read(dir / "prefs.json.corrupt"), deep);
    EXPECT_TRUE(log.Contains("nested deeper than"));
    store.SetInt("a", 1);
    EXPECT_EQ(PreferencesStore(file()).GetInt("a"), 1);
}

TEST_F(PreferencesTest, DirectoryPathIsLeftUntouchedAndNeverWritten) {
    const fs::path folder = dir / "a-folder";
    fs::create_directory(folder);
    TempDir::Write(folder / "inside.txt", "keep");
    PreferencesStore store(folder);
    EXPECT_FALSE(store.persistent());
    store.SetInt("k", 1);
    EXPECT_EQ(store.GetInt("k"), 1);  // kept in memory
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(TempDir::Read(folder / "inside.txt"), "keep");
    EXPECT_FALSE(fs::exists(dir / "a-folder.corrupt"));
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path()))
        ++entries;
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
}

TEST_F(PreferencesTest, UnknownEntriesAreKeptThroughAWrite) {
    TempDir::Write(file(), R"({"flags": [1, 2], "n": 1})");
    {
        PreferencesStore store(file());
        EXPECT_EQ(store.GetInt("flags", 9), 9);
        store.SetInt("n", 2);
    }
    const auto json = nlohmann::json::parse(TempDir::Read(file()));
    EXPECT_EQ(json["flags"], nlohmann::json::parse("[1, 2]"));
    EXPECT_EQ(json["n"], 2);
}

TEST_F(PreferencesTest, KillDuringWritesLeavesAWholeFile) {
    {
        PreferencesStore seed(file());
        seed.SetString("payload", std::string(4096, 'a'));
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::Log::SetOutput(nullptr);
        PreferencesStore store(file());
        for (int i = 0;; ++i) {
            store.SetString("payload",
                            std::string(4096 + (i % 100) * 97, static_cast<char>('a' + i % 26)));
            store.SetInt("i", i);
        }
    }
    usleep(150000);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    const auto json = nlohmann::json::parse(TempDir::Read(file()), nullptr, false);
    ASSERT_FALSE(json.is_discarded());
    ASSERT_TRUE(json.is_object());
    EXPECT_TRUE(json["payload"].is_string());
    PreferencesStore after(file());
    EXPECT_TRUE(after.HasKey("payload"));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

TEST(PreferencesDefaultPath, UsesXdgDataHomeWhenItIsAbsolute) {
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old != nullptr ? old : "";
    setenv("XDG_DATA_HOME", "/some/data", 1);
    EXPECT_EQ(engine::Preferences::DefaultPath(), fs::path("/some/data/railshapes/prefs.json"));
    setenv("XDG_DATA_HOME", "relative", 1);
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        EXPECT_EQ(engine::Preferences::DefaultPath(),
                  fs::path(home) / ".local/share/railshapes/prefs.json");
    }
    if (old != nullptr) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
