#include "engine/web/browser_loop.h"

#include <emscripten/emscripten.h>
#include <emscripten/stack.h>

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace engine::web {
namespace {

// Handing the loop over leaves the caller by a JavaScript exception. On its way out, the
// wrappers that C++ exceptions need in the browser reset the stack pointer to where each call
// began, so the stack the caller's objects live on would be handed out again to the next call
// from the page (an event, a frame) and overwritten. Before every frame, and once right after
// the hand-over, the pointer is set back below those objects, where everything later runs.
EM_JS(void, rs_keep_stack_below, (std::uintptr_t deepest), {
    var keep = function() {
        if (stackSave() > deepest) {
            stackRestore(deepest);
        }
    };
    Module["preMainLoop"] = function() {
        keep();
        Module["rsLoopRunning"] = true;
    };
    setTimeout(keep, 0);
});

void RunOne(void* data) {
    auto& frame = *static_cast<std::function<bool()>*>(data);
    if (!frame()) {
        emscripten_cancel_main_loop();
    }
}

}  // namespace

void HandLoopToBrowser(std::function<bool()> frame) {
    // Lives as long as the page: the loop may call it until the tab closes.
    auto* kept = new std::function<bool()>(std::move(frame));
    rs_keep_stack_below(emscripten_stack_get_current());
    // 0: the browser's animation frames. true: leave the caller here for good (nothing after
    // this call runs, and the objects on the stack stay as they are).
    emscripten_set_main_loop_arg(&RunOne, kept, 0, true);
    std::abort();  // not reached
}

}  // namespace engine::web
