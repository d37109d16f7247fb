/*
 * Builds each primitive shape named in a table and checks the mesh as plain data, without drawing
 * it. One parameterised test looks at index validity, normal length, triangle area and the exact
 * bounding box; the other looks at winding. Both take their shape from the same ShapeCase list, so
 * a new row there is covered by both.
 */
#include "engine/desktop/primitive_mesh.h"

#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace engine::desktop {
namespace {

struct ShapeCase {
    const char* name;
    PrimitiveShape shape;
    glm::vec3 min;
    glm::vec3 max;
};

// Cases print as their name in test lists and failures.
inline void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.name;
}

class PrimitiveShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveShapes, FillTheirBoundsWithValidTrianglesAndUnitNormals) {
    const ShapeCase& c = GetParam();
    MeshData mesh;
    mesh.vertices.push_back({});  // a rebuild replaces what was there
    BuildPrimitive(c.shape, mesh);
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    // The box starts inside out, so the first vertex sets both corners and an empty vertex list
    // could not match the expected bounds.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    // The bounds have to be reached, not just respected. For the Quad both z limits are 0, so it
    // has to be flat as well.
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(lo[axis], c.min[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(hi[axis], c.max[axis], 1e-4f) << "axis " << axis;
    }
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto a = mesh.indices[i], b = mesh.indices[i + 1], d = mesh.indices[i + 2];
        ASSERT_LT(a, mesh.vertices.size());
        ASSERT_LT(b, mesh.vertices.size());
        ASSERT_LT(d, mesh.vertices.size());
        // No triangle is squashed to a line or a point.
        const glm::vec3 n = glm::cross(mesh.vertices[b].position - mesh.vertices[a].position,
                                       mesh.vertices[d].position - mesh.vertices[a].position);
        // The cross product's length is twice the triangle's area, so the limit rejects areas of
        // about 5e-8 and less.
        EXPECT_GT(glm::length(n), 1e-7f) << "triangle " << i / 3;
    }
}

// Every triangle winds counter-clockwise seen from the side its normals point to, so culling
// of back faces would keep the outside.
TEST_P(PrimitiveShapes, TrianglesWindTowardsTheirNormals) {
    MeshData mesh;
    BuildPrimitive(GetParam().shape, mesh);
    int clockwise = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& d = mesh.vertices[mesh.indices[i + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
        // Only the sign matters, so the three normals are summed without averaging. Corners
        // (0,0,0), (1,0,0), (0,1,0) give a face vector of (0,0,1), which agrees with normals along
        // +z; swapping two corners flips it. A zero result counts as wrong too.
        if (glm::dot(face, a.normal + b.normal + d.normal) <= 0.0f) {
            ++clockwise;
        }
    }
    // Counter-clockwise seen from outside is GL's front face.
    EXPECT_EQ(clockwise, 0) << "of " << mesh.indices.size() / 3 << " triangles";
}

// The name becomes the test's suffix, so it has to be unique here and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveShapes,
    ::testing::Values(
        ShapeCase{"Cube", PrimitiveShape::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        ShapeCase{"Sphere", PrimitiveShape::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        ShapeCase{"Cylinder", PrimitiveShape::Cylinder, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        ShapeCase{"Cone", PrimitiveShape::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        ShapeCase{"Quad", PrimitiveShape::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine::desktop
