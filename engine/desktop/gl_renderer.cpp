/*
 * Draws the background and the primitive shapes with two shader programs. Init must succeed first:
 * it builds the programs and uploads one mesh for each shape, so that drawing only sets uniforms
 * and picks a vertex array. A frame then goes BeginFrame, SetCamera, any number of DrawMesh and
 * DrawSegment calls, EndFrame. DrawMesh relies on the lit program being in use since BeginFrame,
 * and on blending_ mirroring GL's real blend state, so GL calls made by others in between must put
 * both back.
 */
#include "engine/desktop/gl_renderer.h"

#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/desktop/gl_profile.h"

namespace engine::desktop {
namespace {

// Shaders use only what GLSL ES 3.00 also has; the header names the version (gl_profile.h).
constexpr const char* kLitVertex = RS_GLSL_HEADER R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uNormal;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(uNormal) * aNormal;
    gl_Position = uViewProj * world;
}
)";

// A soft studio light: sky/ground ambient, one key light from above and behind the viewer, a
// little specular sheen and a rim that keeps shapes apart from the background.
constexpr const char* kLitFragment = RS_GLSL_HEADER R"(
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uEye;
uniform float uUnlit;
out vec4 fragColor;
void main() {
    if (uUnlit > 0.5) {
        fragColor = uColor;
        return;
    }
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uEye - vWorld);
    if (dot(n, v) < 0.0) {
        n = -n;
    }
    vec3 l = normalize(vec3(-0.35, 1.0, -0.55));
    float diffuse = max(dot(n, l), 0.0);
    float hemi = 0.5 + 0.5 * n.y;
    vec3 ambient = mix(vec3(0.50, 0.48, 0.55), vec3(0.78, 0.80, 0.86), hemi);
    vec3 h = normalize(l + v);
    float specular = pow(max(dot(n, h), 0.0), 32.0) * 0.25;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.18;
    vec3 color = uColor.rgb * (ambient * 0.62 + diffuse * 0.55) + vec3(specular + rim);
    fragColor = vec4(min(color, vec3(1.0)), uColor.a);
}
)";

// One triangle that covers the whole screen, made from the vertex number without any buffer:
// vertices 0, 1 and 2 give the corners (0, 0), (2, 0) and (0, 2), which land at (-1, -1), (3, -1)
// and (-1, 3). The part on screen is where vUv runs from 0 to 1.
constexpr const char* kBackgroundVertex = RS_GLSL_HEADER R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The colour runs from uBottom up to uTop and darkens away from a point slightly above the middle.
// In a bottom corner dot(d, d) is 0.25 + 0.3025, which takes off about 10 percent.
constexpr const char* kBackgroundFragment = RS_GLSL_HEADER R"(
in vec2 vUv;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
    vec3 color = mix(uBottom, uTop, smoothstep(0.0, 1.0, vUv.y));
    vec2 d = vUv - vec2(0.5, 0.55);
    color *= 1.0 - 0.18 * dot(d, d);
    // A little noise of about one step of 8-bit colour hides the bands of a slow gradient.
    float noise = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
    color += (noise - 0.5) * (1.5 / 255.0);
    fragColor = vec4(color, 1.0);
}
)";

}  // namespace

// The GL context must still be current here. A name of 0 means the object was never made, so this
// also works after an Init that failed; a mesh's buffers are made along with its vertex array, so
// one check covers all three.
GlRenderer::~GlRenderer() {
    for (GpuMesh& mesh : meshes_) {
        if (mesh.vao != 0) {
            gl_.DeleteVertexArrays(1, &mesh.vao);
            gl_.DeleteBuffers(1, &mesh.vbo);
            gl_.DeleteBuffers(1, &mesh.ibo);
        }
    }
    if (emptyVao_ != 0) {
        gl_.DeleteVertexArrays(1, &emptyVao_);
    }
    if (litProgram_ != 0) {
        gl_.DeleteProgram(litProgram_);
    }
    if (backgroundProgram_ != 0) {
        gl_.DeleteProgram(backgroundProgram_);
    }
}

// Returns the linked program, or 0 with the driver's log in `error`; the log is cut to what fits
// in 1024 bytes. Nothing is left behind on failure.
unsigned GlRenderer::Build(const char* vertex, const char* fragment, std::string& error) {
    auto compile = [&](GLenum type, const char* source) -> unsigned {
        const unsigned shader = gl_.CreateShader(type);
        gl_.ShaderSource(shader, 1, &source, nullptr);
        gl_.CompileShader(shader);
        GLint ok = 0;
        gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (ok == 0) {
            char log[1024] = {};
            gl_.GetShaderInfoLog(shader, sizeof log, nullptr, log);
            error = std::string("a shader did not compile: ") + log;
            gl_.DeleteShader(shader);
            return 0;
        }
        return shader;
    };
    const unsigned vs = compile(GL_VERTEX_SHADER, vertex);
    if (vs == 0) {
        return 0;
    }
    const unsigned fs = compile(GL_FRAGMENT_SHADER, fragment);
    if (fs == 0) {
        gl_.DeleteShader(vs);
        return 0;
    }
    const unsigned program = gl_.CreateProgram();
    gl_.AttachShader(program, vs);
    gl_.AttachShader(program, fs);
    gl_.LinkProgram(program);
    // Once linked, the program no longer needs the shaders. GL only marks them while they are
    // attached and frees them together with the program.
    gl_.DeleteShader(vs);
    gl_.DeleteShader(fs);
    GLint ok = 0;
    gl_.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        char log[1024] = {};
        gl_.GetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("a shader did not link: ") + log;
        gl_.DeleteProgram(program);
        return 0;
    }
    return program;
}

bool GlRenderer::Init(std::string& error) {
    litProgram_ = Build(kLitVertex, kLitFragment, error);
    backgroundProgram_ = Build(kBackgroundVertex, kBackgroundFragment, error);
    if (litProgram_ == 0 || backgroundProgram_ == 0) {
        return false;
    }
    uModel_ = gl_.GetUniformLocation(litProgram_, "uModel");
    uNormal_ = gl_.GetUniformLocation(litProgram_, "uNormal");
    uViewProj_ = gl_.GetUniformLocation(litProgram_, "uViewProj");
    uColor_ = gl_.GetUniformLocation(litProgram_, "uColor");
    uEye_ = gl_.GetUniformLocation(litProgram_, "uEye");
    uUnlit_ = gl_.GetUniformLocation(litProgram_, "uUnlit");
    uTop_ = gl_.GetUniformLocation(backgroundProgram_, "uTop");
    uBottom_ = gl_.GetUniformLocation(backgroundProgram_, "uBottom");
    // The core profile refuses to draw without a vertex array bound, even though the background
    // reads no attributes.
    gl_.GenVertexArrays(1, &emptyVao_);

    MeshData data;
    for (std::size_t i = 0; i < meshes_.size(); ++i) {
        // The place in meshes_ is the number of the shape, and DrawMesh looks it up the same way.
        BuildPrimitive(static_cast<PrimitiveShape>(i), data);
        GpuMesh& mesh = meshes_[i];
        gl_.GenVertexArrays(1, &mesh.vao);
        gl_.BindVertexArray(mesh.vao);
        gl_.GenBuffers(1, &mesh.vbo);
        gl_.BindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
        gl_.BufferData(GL_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                       data.vertices.data(), GL_STATIC_DRAW);
        gl_.GenBuffers(1, &mesh.ibo);
        // The vertex array remembers this binding, so it has to be made while mesh.vao is bound.
        // The attribute pointers below likewise remember the buffer bound to GL_ARRAY_BUFFER at
        // that moment.
        gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
        gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                       data.indices.data(), GL_STATIC_DRAW);
        gl_.EnableVertexAttribArray(0);
        // Attributes 0 and 1 are the layout locations of aPosition and aNormal in kLitVertex;
        // change them together.
        gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        gl_.EnableVertexAttribArray(1);
        gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        mesh.indexCount = static_cast<int>(data.indices.size());
    }
    gl_.BindVertexArray(0);
    return true;
}

void GlRenderer::BeginFrame(int width, int height, const glm::vec3& top,
                            const glm::vec3& bottom) {
    drawCalls_ = 0;
    gl_.Viewport(0, 0, width, height);
    // glClear obeys the depth mask, so if it were still off from a see-through mesh the old depths
    // would survive.
    gl_.DepthMask(GL_TRUE);
    gl_.ClearColor(bottom.r, bottom.g, bottom.b, 1.0f);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without the depth test GL writes no depth either, so the background leaves the cleared depth
    // alone and can hide no mesh.
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_BLEND);
    // Stays off for the meshes too; the lit shader turns a normal that faces away from the eye, so
    // inner sides are lit as well.
    gl_.Disable(GL_CULL_FACE);
    gl_.UseProgram(backgroundProgram_);
    gl_.Uniform3f(uTop_, top.r, top.g, top.b);
    gl_.Uniform3f(uBottom_, bottom.r, bottom.g, bottom.b);
    gl_.BindVertexArray(emptyVao_);
    gl_.DrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LEQUAL);
    gl_.UseProgram(litProgram_);
    // Matches the state set above: blending off, depth writes on.
    blending_ = false;
}

void GlRenderer::SetCamera(const glm::mat4& view, const glm::mat4& projection,
                           const glm::vec3& eye) {
    // Matrices apply from the right: the view first, then the projection. The uniforms stay in the
    // program, so one call serves all the meshes drawn after it.
    viewProjection_ = projection * view;
    gl_.UseProgram(litProgram_);
    gl_.UniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProjection_));
    gl_.Uniform3f(uEye_, eye.x, eye.y, eye.z);
}

void GlRenderer::DrawMesh(PrimitiveShape shape, const glm::mat4& model, const glm::vec4& color,
                          bool unlit) {
    const auto index = static_cast<std::size_t>(shape);
    if (index >= meshes_.size()) {
        return;
    }
    // Anything from 0.999 up counts as opaque, so rounding does not send a solid colour down the
    // blended path.
    const bool blend = color.a < 0.999f;
    if (blend != blending_) {
        if (blend) {
            gl_.Enable(GL_BLEND);
            gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // A see-through mesh is still hidden by nearer solid ones, but does not hide what is
            // drawn after it. The caller's order therefore matters: solid meshes first.
            gl_.DepthMask(GL_FALSE);
        } else {
            gl_.Disable(GL_BLEND);
            gl_.DepthMask(GL_TRUE);
        }
        blending_ = blend;
    }
    // Keeps normals upright on a stretched surface: with a scale of (2, 1, 1) the normal (1, 1, 0)
    // becomes (0.5, 1, 0). The shader takes only the 3 x 3 part, which drops what the translation
    // leaves in the bottom row.
    const glm::mat4 normal = glm::inverseTranspose(model);
    gl_.UniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(model));
    gl_.UniformMatrix4fv(uNormal_, 1, GL_FALSE, glm::value_ptr(normal));
    gl_.Uniform4f(uColor_, color.r, color.g, color.b, color.a);
    gl_.Uniform1f(uUnlit_, unlit ? 1.0f : 0.0f);
    const GpuMesh& mesh = meshes_[index];
    gl_.BindVertexArray(mesh.vao);
    // The null pointer is an offset of 0 into the index buffer the vertex array remembers; the
    // type matches the 16-bit indices uploaded in Init.
    gl_.DrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
}

void GlRenderer::DrawSegment(const glm::vec3& a, const glm::vec3& b, float width,
                             const glm::vec4& color) {
    const glm::vec3 along = b - a;
    const float length = glm::length(along);
    // A segment without length has no direction to divide by. The negated comparisons also turn
    // away NaN.
    if (!(length > 1e-5f) || !(width > 0.0f)) {
        return;
    }
    // The cylinder stands along y, 1 high: turn y onto the segment and stretch it.
    const glm::quat turn = glm::rotation(glm::vec3(0.0f, 1.0f, 0.0f), along / length);
    glm::mat4 model = glm::translate(glm::mat4(1.0f), (a + b) * 0.5f) * glm::toMat4(turn);
    // The scale is applied before the turn, so the length runs along the segment. From (0, 0, 0)
    // to (0, 0, 4) with width 0.1 the cylinder is scaled by (0.1, 4, 0.1), turned onto z and
    // centred at (0, 0, 2).
    model = glm::scale(model, glm::vec3(width, length, width));
    DrawMesh(PrimitiveShape::Cylinder, model, color);
}

// Leaves no vertex array or program of this class bound, and turns depth writes back on in case
// the last mesh was see-through.
void GlRenderer::EndFrame() {
    gl_.BindVertexArray(0);
    gl_.Disable(GL_DEPTH_TEST);
    gl_.DepthMask(GL_TRUE);
    gl_.UseProgram(0);
}

}  // namespace engine::desktop
