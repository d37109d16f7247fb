// The web build's entry: the run is set up here, then its frames are handed to the browser and
// main returns; the page keeps the program alive and calls one frame per animation frame. The
// page has no exit: when the run is over (the built-in player's levels are won, or the game
// quit) the frames stop and the last one stays on the canvas, with the page's read-only hook
// still answering; reloading the page starts a new run.
#include <iostream>

#include "app/options.h"
#include "app/run.h"
#include "engine/runtime/log.h"
#include "engine/web/browser_loop.h"

namespace {

// A frame that throws ends the run with one clear line, as main does on the desktop.
bool RunFrame(app::Session& session) {
    try {
        if (session.Frame()) {
            return true;
        }
        engine::Log::Notice("game: the run is over; reload the page to play again");
    } catch (...) {
        app::SayUnexpectedFailure();
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        app::Options options;
        const int parsed = app::ParseOptions(argc, argv, options, std::cout, std::cerr);
        if (parsed >= 0) {
            return parsed;
        }
        // Lives as long as the page.
        auto* session = new app::Session();
        if (!session->Start(options)) {
            return session->Finish();
        }
        engine::web::HandLoopToBrowser([session] { return RunFrame(*session); });
        return app::kExitDone;
    } catch (...) {
        app::SayUnexpectedFailure();
    }
    return app::kExitFailure;
}
