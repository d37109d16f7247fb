#pragma once

namespace engine {

struct Application {
    // Ends the frame loop after the current frame.
    static void Quit();
    // The same, and the program is asked to exit with `exitCode` (the highest asked for holds).
    static void Quit(int exitCode);
    static int exitCode();
    static bool isQuitting();
    // Frames per second the backend aims at; -1 (the default) means the platform's own rate.
    static int targetFrameRate();
    static void targetFrameRate(int fps);

    // --- For backends and tests ---
    static void Reset();
};

}  // namespace engine
