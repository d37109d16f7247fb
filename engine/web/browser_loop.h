#pragma once

#include <functional>

namespace engine::web {

// Hands the frame loop to the browser: `frame` runs once per animation frame (the display's
// rate, paused while the tab is hidden) until it returns false. The browser owns the loop from
// here on, so this never returns; what the caller holds on its stack stays alive for the page's
// life.
[[noreturn]] void HandLoopToBrowser(std::function<bool()> frame);

}  // namespace engine::web
