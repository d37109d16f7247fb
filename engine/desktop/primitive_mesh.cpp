/*
 * Turns a shape value into vertices with normals and a list of 16-bit triangle indices.
 * BuildPrimitive empties the mesh, then calls helpers that append to it, so a cylinder is a side
 * followed by two caps. Side and Cap number their triangles from where their own vertices begin,
 * which lets them be stacked in one mesh. They do not share rim vertices, because the normals
 * differ there and the edge has to stay hard. Triangles run counter clockwise seen from outside.
 */
#include "engine/desktop/primitive_mesh.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace engine::desktop {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kRound = 32;  // segments around a round shape

// The index is 16 bits wide and would wrap past 65536 vertices. The largest shape here, the
// sphere, has 17 * 33 = 561.
std::uint16_t Add(MeshData& mesh, glm::vec3 position, glm::vec3 normal) {
    mesh.vertices.push_back({position, normal});
    return static_cast<std::uint16_t>(mesh.vertices.size() - 1);
}

void Triangle(MeshData& mesh, std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    mesh.indices.push_back(a);
    mesh.indices.push_back(b);
    mesh.indices.push_back(c);
}

// Needs unit vectors with u x v equal to the normal: a, b, c, d then run counter clockwise seen
// from the side the normal points to.
void Face(MeshData& mesh, glm::vec3 normal, glm::vec3 u, glm::vec3 v, glm::vec3 centre,
          float halfU, float halfV) {
    const std::uint16_t a = Add(mesh, centre - u * halfU - v * halfV, normal);
    const std::uint16_t b = Add(mesh, centre + u * halfU - v * halfV, normal);
    const std::uint16_t c = Add(mesh, centre + u * halfU + v * halfV, normal);
    const std::uint16_t d = Add(mesh, centre - u * halfU + v * halfV, normal);
    Triangle(mesh, a, b, c);
    Triangle(mesh, a, c, d);
}

void Cube(MeshData& mesh) {
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 n = axes[i];
        // Taking the next two axes in cyclic order keeps u x v = n: for i = 1, n is Y, u is Z and
        // v is X.
        const glm::vec3 u = axes[(i + 1) % 3];
        const glm::vec3 v = axes[(i + 2) % 3];
        Face(mesh, n, u, v, n * 0.5f, 0.5f, 0.5f);
        // The opposite face swaps u and v, since v x u = -n.
        Face(mesh, -n, v, u, -n * 0.5f, 0.5f, 0.5f);
    }
}

// Indices are counted from 0, not from the current vertex count, so the mesh must be empty on
// entry.
void Sphere(MeshData& mesh) {
    const int rings = kRound / 2;
    for (int ring = 0; ring <= rings; ++ring) {
        const float theta = kPi * static_cast<float>(ring) / static_cast<float>(rings);
        // The last column repeats the first at the seam, giving 33 vertices a ring; `row` below
        // depends on it.
        for (int seg = 0; seg <= kRound; ++seg) {
            const float phi = 2.0f * kPi * static_cast<float>(seg) / static_cast<float>(kRound);
            const glm::vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta),
                              std::sin(theta) * std::sin(phi));
            Add(mesh, n * 0.5f, n);
        }
    }
    const int row = kRound + 1;
    for (int ring = 0; ring < rings; ++ring) {
        for (int seg = 0; seg < kRound; ++seg) {
            // Ring 0 is the top pole, so a lies on the upper ring and b straight below it.
            const auto a = static_cast<std::uint16_t>(ring * row + seg);
            const auto b = static_cast<std::uint16_t>(a + row);
            // The rings at the poles are points: one triangle a segment there, not two.
            if (ring != rings - 1) {
                Triangle(mesh, a, static_cast<std::uint16_t>(b + 1), b);
            }
            if (ring != 0) {
                Triangle(mesh, a, static_cast<std::uint16_t>(a + 1),
                         static_cast<std::uint16_t>(b + 1));
            }
        }
    }
}

// A round cap at height y facing up (+1) or down (-1).
void Cap(MeshData& mesh, float y, float radius, float facing) {
    const glm::vec3 n(0.0f, facing, 0.0f);
    const std::uint16_t centre = Add(mesh, {0.0f, y, 0.0f}, n);
    const std::uint16_t first = static_cast<std::uint16_t>(mesh.vertices.size());
    for (int seg = 0; seg <= kRound; ++seg) {
        const float phi = 2.0f * kPi * static_cast<float>(seg) / static_cast<float>(kRound);
        Add(mesh, {radius * std::cos(phi), y, radius * std::sin(phi)}, n);
    }
    for (int seg = 0; seg < kRound; ++seg) {
        const auto a = static_cast<std::uint16_t>(first + seg);
        const auto b = static_cast<std::uint16_t>(a + 1);
        // Seen from above, a growing phi turns clockwise (from +X towards +Z), so the upward cap
        // takes its rim points in reverse.
        if (facing > 0.0f) {
            Triangle(mesh, centre, b, a);
        } else {
            Triangle(mesh, centre, a, b);
        }
    }
}

// The side of a cylinder or cone between two heights and radii.
void Side(MeshData& mesh, float y0, float r0, float y1, float r1) {
    const std::uint16_t first = static_cast<std::uint16_t>(mesh.vertices.size());
    // Tilts the normal to stand square to the side: 0 for the cylinder, 0.5 / 1 = 0.5 for the
    // cone. The two heights must differ.
    const float slope = (r0 - r1) / (y1 - y0);
    for (int seg = 0; seg <= kRound; ++seg) {
        const float phi = 2.0f * kPi * static_cast<float>(seg) / static_cast<float>(kRound);
        const float c = std::cos(phi);
        const float s = std::sin(phi);
        const glm::vec3 n = glm::normalize(glm::vec3(c, slope, s));
        Add(mesh, {r0 * c, y0, r0 * s}, n);
        Add(mesh, {r1 * c, y1, r1 * s}, n);
    }
    for (int seg = 0; seg < kRound; ++seg) {
        // Each step adds a bottom and a top vertex, so a and a + 1 are one upright edge, a + 2 and
        // a + 3 the next.
        const auto a = static_cast<std::uint16_t>(first + seg * 2);
        // A cone's top ring is its tip, a point: one triangle a segment there.
        if (r1 > 0.0f) {
            Triangle(mesh, a, static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(a + 3));
        }
        Triangle(mesh, a, static_cast<std::uint16_t>(a + 3), static_cast<std::uint16_t>(a + 2));
    }
}

}  // namespace

void BuildPrimitive(PrimitiveShape shape, MeshData& mesh) {
    mesh.vertices.clear();
    mesh.indices.clear();
    switch (shape) {
        case PrimitiveShape::Cube:
            Cube(mesh);
            break;
        case PrimitiveShape::Sphere:
            Sphere(mesh);
            break;
        case PrimitiveShape::Cylinder:
            Side(mesh, -0.5f, 0.5f, 0.5f, 0.5f);
            Cap(mesh, 0.5f, 0.5f, 1.0f);
            Cap(mesh, -0.5f, 0.5f, -1.0f);
            break;
        case PrimitiveShape::Cone:
            Side(mesh, -0.5f, 0.5f, 0.5f, 0.0f);
            Cap(mesh, -0.5f, 0.5f, -1.0f);
            break;
        case PrimitiveShape::Quad:
            // Y x X = -Z, so this order of u and v winds the quad for a viewer on the -Z side.
            Face(mesh, {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0, 0, 0},
                 0.5f, 0.5f);
            break;
        case PrimitiveShape::Count:
            break;
    }
}

}  // namespace engine::desktop
