#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/options.h"

namespace app {

// Runs the game with parsed options and returns the exit code: 0 done, 1 a failure at run time
// (a set-up fault, or an exception logged by a behaviour), 2 a usage error (a bad script).
// It is a Session started, run by the backend's own loop and finished.
int Run(const Options& options);

// One run of the game in three steps, for a host that owns the frame loop (the browser calls
// Frame once per animation frame); Run is the same steps with the backend's own loop.
class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Sets the run up: the usage checks, the assets, the preferences, the scene and the backend,
    // and the built-in player when asked for. False when no frame is to run (a usage error,
    // missing assets, a scene that did not load): Finish then gives the exit code.
    bool Start(const Options& options);
    // The backend's own loop: frames until the frame limit or a quit.
    void RunLoop();
    // One frame; false, running none, once the frame limit is reached or the game quit.
    bool Frame();
    // Ends the run: the built-in player's summary, the report, the scene torn down. Returns the
    // exit code (as Run's).
    int Finish();

private:
    struct Live;
    Options options_;
    std::unique_ptr<Live> live_;
    int code_ = kExitDone;
};

// The seed of the shared random source: --seed when given; else 0 for a headless run, which
// repeats, and the clock for a run in a window, which differs from launch to launch.
std::uint32_t SeedFor(const Options& options, bool headless);

// Says in one line on standard error that an exception escaped the run (a fault of the program,
// which still ends in one clear line rather than an abort). Call it only inside a catch block.
void SayUnexpectedFailure();

// Where the assets are when --assets does not say: an installed copy next to the program
// (<prefix>/share/railshapes/assets), else the source tree's.
std::filesystem::path DefaultAssetsFolder();

}  // namespace app
