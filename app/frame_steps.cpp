#include "app/frame_steps.h"

#include "engine/runtime/player_loop.h"

namespace app {

void InstallFrameSteps() {
    // One line per library above the engine that owns a frame step. The engine's own steps
    // (pointer routing, audio) are called by the player loop itself; the GUI runner is the
    // backend's, which knows how its events reach the passes.
}

}  // namespace app
