#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine::desktop {

// The shapes the renderer can draw, each centred on the origin and fitting the unit cube, in
// the order of the engine's PrimitiveType:
//   Cube      1 x 1 x 1
//   Sphere    diameter 1
//   Cylinder  diameter 1, standing along Y from -0.5 to 0.5
//   Cone      base of diameter 1 at y = -0.5, tip at y = 0.5
//   Quad      1 x 1 in the XY plane, facing -Z (towards a camera that looks along +Z)
enum class PrimitiveShape { Cube, Sphere, Cylinder, Cone, Quad, Count };

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;  // triangles
};

// Fills `mesh` with the shape (replacing what it held).
void BuildPrimitive(PrimitiveShape shape, MeshData& mesh);

}  // namespace engine::desktop
