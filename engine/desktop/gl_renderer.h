#pragma once

#include <array>
#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/desktop/gl_functions.h"
#include "engine/desktop/primitive_mesh.h"

namespace engine::desktop {

// The drawing primitives of the scene: a soft gradient background, lit coloured meshes and
// thick segments. Holds the shaders and the meshes of the primitive shapes.
class GlRenderer {
public:
    explicit GlRenderer(const GlFunctions& gl) : gl_(gl) {}
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer();

    // False with the shader log in `error` when a shader does not build.
    bool Init(std::string& error);

    // Clears the frame to a vertical gradient from `top` to `bottom`.
    void BeginFrame(int width, int height, const glm::vec3& top, const glm::vec3& bottom);
    void SetCamera(const glm::mat4& view, const glm::mat4& projection, const glm::vec3& eye);
    // `unlit` shapes keep their colour at any angle (sprites, particles, markers).
    void DrawMesh(PrimitiveShape shape, const glm::mat4& model, const glm::vec4& color,
                  bool unlit = false);
    // A round bar of `width` from a to b (rails and lines read at any camera angle).
    void DrawSegment(const glm::vec3& a, const glm::vec3& b, float width, const glm::vec4& color);
    // Leaves the GL state as the GUI renderer expects to find it.
    void EndFrame();

    int drawCalls() const { return drawCalls_; }

private:
    struct GpuMesh {
        unsigned vao = 0;
        unsigned vbo = 0;
        unsigned ibo = 0;
        int indexCount = 0;
    };

    unsigned Build(const char* vertex, const char* fragment, std::string& error);

    const GlFunctions& gl_;
    unsigned litProgram_ = 0;
    unsigned backgroundProgram_ = 0;
    unsigned emptyVao_ = 0;
    std::array<GpuMesh, static_cast<std::size_t>(PrimitiveShape::Count)> meshes_{};
    int uModel_ = -1, uNormal_ = -1, uViewProj_ = -1, uColor_ = -1, uEye_ = -1, uUnlit_ = -1;
    int uTop_ = -1, uBottom_ = -1;
    glm::mat4 viewProjection_{1.0f};
    int drawCalls_ = 0;
    bool blending_ = false;
};

}  // namespace engine::desktop
