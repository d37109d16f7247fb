#pragma once

#include <span>

namespace engine {

class Scene;

// Something that feeds a frame's input through InputFeed: a window's event queue, the script
// player. Sources are fed in the order the backend gives them, after InputFeed::BeginFrame.
class InputSource {
public:
    virtual void FeedFrame(Scene& scene) = 0;

protected:
    ~InputSource() = default;
};

// The steps of one frame, the same for every backend:
//   1. time        Time::BeginFrame
//   2. input       InputFeed::BeginFrame, then every input source in order
//   3. pointer     UiPointer::Route: the frame's press and release to the UI, before any
//                  Update sees the frame's input
//   4. Start       of behaviours that have not started
//   5. Update
//   6. audio       Audio::Step: sources advance by the frame's time
//   7. GUI         the immediate-mode OnGUI pass(es)
//   8. destroy     the frame's destructions
// Step 7 is a hook: the backend installs the GUI layer's runner (after every EngineState::Reset);
// without one, one plain pass runs.
struct PlayerLoop {
    using Step = void (*)(Scene& scene);
    using GuiRunner = Step;

    // Steps 1 to 8.
    static void RunFrame(Scene& scene, float unscaledDelta, double realtime,
                         std::span<InputSource* const> inputs);
    // Steps 3 to 8, for a caller that has done the time and the input itself (tests).
    static void RunFrame(Scene& scene);

    // Null restores the default: one plain pass.
    static void SetGuiRunner(GuiRunner runner);
};

}  // namespace engine
