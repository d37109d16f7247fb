#pragma once

namespace engine::desktop {

// How long a frame waits before the next starts. With vsync the swap already waits for the
// screen; the pacer then only keeps a ceiling a little above the target, for drivers whose
// vsync does not wait (a virtual X server). Without vsync frames are spaced by the target rate.
// The target is Application::targetFrameRate(), -1 meaning 60.
struct FramePacer {
    static constexpr int kDefaultRate = 60;
    // Frames of a vsync'd display may come this much faster than the target before the pacer
    // steps in; a screen at the target rate never waits twice.
    static constexpr double kVsyncSlack = 1.15;

    // Seconds to wait after a frame that took `frameSeconds`; 0 when none.
    static double WaitSeconds(int targetFrameRate, bool vsync, double frameSeconds);
};

}  // namespace engine::desktop
