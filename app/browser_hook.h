#pragma once

namespace app {

class WindowBackend;

// The page's read-only look into the running game (window.railshapes in the page): the run's
// report (open screen, level, wins, the stored player record, log counts, console rows), where
// a named button or scene object is on the screen, and the CPU time of recent frames. Tests
// and tools read it; nothing in it changes the game.
void SetHookBackend(WindowBackend* backend);
// Called with the CPU time of each frame, for the hook's frame figures.
void RecordFrameTime(double seconds);

}  // namespace app
