// Saves the player record again and again into a preferences file, for the crash test.
//
//   save_loop PREFS_FILE
//
// Loads the record the file holds, then forever: raises the level index by one, writes the new
// index to standard output (unbuffered, before the save begins), and runs the frame that saves
// it. Whoever kills this program knows that the file holds the last announced index or the one
// before it.

#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/assets/preferences.h"
#include "tests/flow/flow_pipeline.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_loop PREFS_FILE\n");
        return 2;
    }
    engine::Preferences::Open(argv[1]);
    flowtest::FlowPipeline game;
    game.Frame();  // loads the stored record
    for (;;) {
        GameEntity& record = game.record();
        const int next = record.playerCurrentGameLevel()->value + 1;
        record.ReplacePlayerCurrentGameLevel(next);
        record.systemTriggerSaveData(true);
        const std::string line = std::to_string(next) + "\n";
        if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            return 1;
        }
        game.Frame();
    }
}
