/*
 * Checks that killing a process in the middle of its saves leaves a readable player record that is
 * at most one save behind. A first record is written, then up to 200 times a child program that
 * saves in an endless loop is started on the same file and killed after a random delay. The level
 * found in the file is compared with the last one the child announced through a pipe. The file
 * carries over between runs, so each child continues from the level its predecessor left.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/preferences.h"

// Handed to posix_spawn so that the child runs with this process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

const char* kLevel = "Core.PlayerData.PlayerCurrentGameLevelComponent";

// The level index of the record in the preferences file; fails the test when the file does not
// parse or holds no readable record.
int StoredLevel(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const auto prefs = nlohmann::json::parse(text.str(), nullptr, false);
    if (!prefs.is_object() || !prefs.contains("playerData") || !prefs["playerData"].is_string()) {
        ADD_FAILURE() << "the preferences file holds no record: " << text.str();
        return -1;
    }
    // The record is JSON text held in a string of the preferences JSON, so it needs a second parse
    // of its own.
    const auto record =
        nlohmann::json::parse(prefs["playerData"].get<std::string>(), nullptr, false);
    if (!record.is_object() || record.size() != 4 || !record.contains(kLevel) ||
        !record[kLevel].is_number_integer()) {
        ADD_FAILURE() << "the record does not read back: " << prefs["playerData"];
        return -1;
    }
    return record[kLevel].get<int>();
}

struct KilledRun {
    int lastAnnounced = -1;  // -1: killed before announcing a save
};

// Starts the save loop, kills it with SIGKILL after `delay`, and reads what it announced.
KilledRun KillDuringSaves(const fs::path& prefs, std::chrono::microseconds delay) {
    int out[2];
    if (::pipe(out) != 0) {
        ADD_FAILURE() << "pipe";
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the write end of the pipe, which is how its
    // announcements arrive here.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string program = SAVE_LOOP_PROGRAM;
    const std::string file = prefs.string();
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(file.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        ADD_FAILURE() << "cannot start " << program;
        return {};
    }
    // The delay counts from the first announced save, so a slow start (a sanitizer build, a
    // busy machine) still has the kill land among the saves.
    std::string announced;
    // Stops at the first newline, but also at end of file or an error, so a child that dies while
    // starting does not leave the test waiting.
    for (char ch = 0; ch != '\n';) {
        if (::read(out[0], &ch, 1) != 1) {
            break;
        }
        announced += ch;
    }
    std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
    // Waiting reaps the child and makes sure that it is gone before the caller opens the file.
    int status = 0;
    ::waitpid(pid, &status, 0);

    // Collects what was announced up to the kill. The loop can end because no write end stays
    // open: the parent closed its copy after the spawn and the child's went with the child.
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) {
        announced.append(buffer, static_cast<size_t>(n));
    }
    ::close(out[0]);
    KilledRun run;
    std::istringstream lines(announced);
    for (std::string line; std::getline(lines, line);) {
        // Each line overwrites the one before, so the last counts. It is whole, since the child
        // sends a line in one write and short pipe writes are atomic.
        run.lastAnnounced = std::stoi(line);
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the save loop ended by itself, status " << status;
    return run;
}

TEST(SaveCrash, KilledWhileSavingLeavesTheRecordBeforeOrAfterTheSave) {
    // The process id keeps test processes that run at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("save_crash_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path prefs = dir / "prefs.json";
    {
        // The inner scope ends this store before the first child opens the file.
        engine::PreferencesStore store(prefs);
        store.SetString("playerData", R"({"Core.PlayerData.PlayerCurrentGameLevelComponent":0,)"
                                      R"("Core.PlayerData.PlayerGameLevelCountComponent":0,)"
                                      R"("Core.PlayerData.PlayerMoneyComponent":0,)"
                                      R"("Core.PlayerData.PlayerTotalScoreComponent":0})");
    }
    // A fixed seed repeats the sequence of delays, though where a kill lands still depends on the
    // machine.
    std::mt19937 random(20261224);
    // A save takes a few milliseconds (the file is synced), so this spans several of them.
    std::uniform_int_distribution<int> delayMicroseconds(0, 30000);
    int before = StoredLevel(prefs);
    // A failure ends the loop at once, as the next child would only build on a file already known
    // to be wrong.
    for (int i = 0; i < 200 && !HasFailure(); ++i) {
        const KilledRun run =
            KillDuringSaves(prefs, std::chrono::microseconds(delayMicroseconds(random)));
        const int after = StoredLevel(prefs);
        if (run.lastAnnounced < 0) {
            EXPECT_EQ(after, before) << "run " << i << ": killed before any save";
        } else {
            // The child announces before it saves. If it last announced 7, the file holds 7 when
            // that save was completed and 6 when the kill came first; 5 would mean a finished save
            // was lost.
            EXPECT_TRUE(after == run.lastAnnounced || after == run.lastAnnounced - 1)
                << "run " << i << ": the file holds " << after << ", the save under way was of "
                << run.lastAnnounced;
        }
        before = after;
    }
    // With an error code, a failed removal does not throw and so does not fail the test.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
