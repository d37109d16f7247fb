#pragma once

namespace engine {

// Frame time. A backend advances it once at the start of every frame; the headless backend
// always by exactly 1/60 s, so runs repeat to the bit.
struct Time {
    // Seconds the current frame stands for, scaled by timeScale.
    static float deltaTime();
    static float unscaledDeltaTime();
    // Scaled seconds since start, up to and including the current frame.
    static float time();
    static float unscaledTime();
    // Unscaled seconds since start (headless: frames x 1/60 s; desktop: the wall clock).
    static float realtimeSinceStartup();
    static float timeScale();
    // Negative or non-finite scales are refused with a warning; 0 pauses scaled time.
    static void timeScale(float scale);
    // Frames started so far: 1 during the first frame.
    static int frameCount();

    // --- For backends ---
    // Starts a frame that lasts `unscaledDelta` seconds; `realtime` is the real time since start.
    static void BeginFrame(float unscaledDelta, double realtime);
    // Back to the state at start (tests, a fresh run).
    static void Reset();
};

}  // namespace engine
