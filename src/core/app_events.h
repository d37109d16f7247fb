#pragma once

#include "engine/runtime/event.h"

namespace Core {

// The application's focus and pause as the platform reports them. The game core
// (src/core/app/game_core.h) raises them; any module may listen. Static, so subscribers need no
// reference to the game core.
struct AppEvents {
    using OnAppFocus = engine::Event<bool>;  // hasFocus
    using OnAppPause = engine::Event<bool>;  // pauseStatus

    static OnAppFocus AppFocus;
    static OnAppPause AppPause;
};

}  // namespace Core
