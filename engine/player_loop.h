#pragma once

namespace engine {

class Scene;

// The steps of one frame after the backend has advanced the time and fed the input: the UI
// pointer route (ui_pointer.h), Start for new behaviours, Update for all, the audio step, the
// immediate-mode GUI pass(es), then the frame's
// destructions. Every backend runs frames through here, so they agree on the order.
struct PlayerLoop {
    // Runs a frame's OnGUI passes; the GUI layer gives one that runs a pass per input event.
    using GuiRunner = void (*)(Scene& scene);

    static void RunFrame(Scene& scene);
    // Null restores the default: one plain pass.
    static void SetGuiRunner(GuiRunner runner);
};

}  // namespace engine
