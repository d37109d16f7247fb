#pragma once

#include <functional>

namespace engine::web {

// Hands the frame loop to the browser: `frame` runs once per animation frame (the display's
// rate, paused while the tab is hidden) until it returns false. Returns at once; the caller
// then returns to the browser (leaves main), which calls the frames from then on, so what the
// frames use must not live on the caller's stack.
void HandLoopToBrowser(std::function<bool()> frame);

}  // namespace engine::web
