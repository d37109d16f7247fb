#include "engine/web/browser_loop.h"

#include <emscripten/emscripten.h>

#include <utility>

namespace engine::web {
namespace {

// Tells the page the frames have begun: it hides the loading screen and lets its hook ask.
EM_JS(void, rs_mark_loop_running, (), { Module["rsLoopRunning"] = true; });

void RunOne(void* data) {
    static bool first = true;
    if (first) {
        first = false;
        rs_mark_loop_running();
    }
    auto& frame = *static_cast<std::function<bool()>*>(data);
    if (!frame()) {
        emscripten_cancel_main_loop();
    }
}

}  // namespace

void HandLoopToBrowser(std::function<bool()> frame) {
    // Lives as long as the page: the loop may call it until the tab closes.
    auto* kept = new std::function<bool()>(std::move(frame));
    // 0: the browser's animation frames. false: return to the caller now rather than leave it
    // by a JavaScript exception; nothing of the caller's stack is needed by the frames.
    emscripten_set_main_loop_arg(&RunOne, kept, 0, false);
}

}  // namespace engine::web
