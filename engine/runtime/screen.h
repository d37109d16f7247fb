#pragma once

namespace engine {

// The drawing surface in pixels. Headless it is a phone held upright, 720 x 1280.
struct Screen {
    static int width();
    static int height();

    // --- For backends ---
    static void SetSize(int width, int height);
};

}  // namespace engine
