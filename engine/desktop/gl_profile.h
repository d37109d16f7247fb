#pragma once

// The OpenGL the window asks for and the shading language the shaders are written in: OpenGL
// 3.3 core on a desktop, OpenGL ES 3.0 (WebGL 2) in the browser. The renderers use only what
// both have, so these lines are all that differs between the two.
#ifdef __EMSCRIPTEN__
#define RS_GLSL_VERSION_LINE "#version 300 es"
// ES shaders name a default precision; high, as the desktop's.
#define RS_GLSL_HEADER RS_GLSL_VERSION_LINE "\nprecision highp float;\n"
#else
#define RS_GLSL_VERSION_LINE "#version 330 core"
#define RS_GLSL_HEADER RS_GLSL_VERSION_LINE "\n"
#endif

namespace engine::desktop {

struct GlProfile {
#ifdef __EMSCRIPTEN__
    static constexpr bool kEmbedded = true;
    static constexpr int kMajor = 3;
    static constexpr int kMinor = 0;
#else
    static constexpr bool kEmbedded = false;
    static constexpr int kMajor = 3;
    static constexpr int kMinor = 3;
#endif
};

}  // namespace engine::desktop
