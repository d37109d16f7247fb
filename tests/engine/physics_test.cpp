/*
 * Checks raycasts against sphere and box colliders placed in a scene, then the layers that decide
 * which colliders a ray may hit. Most tests place colliders along the z axis, cast a ray from the
 * origin towards +z and compare the hit with distances worked out by hand. The scene is normally
 * passed to the raycast; one test uses the overload that reads the current scene instead, and has
 * to set and clear it.
 */
#include "engine/scene/physics.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

#include "engine/scene/layer.h"
#include "tests/common/log_capture.h"

#include "engine/scene/scene.h"

namespace {

using engine::Ray;
using engine::RaycastHit;

// GoogleTest builds a new fixture for each test, so each one starts with a scene of its own and no
// colliders from another.
class PhysicsTest : public ::testing::Test {
protected:
    // Returns the collider so that a test can go on to disable it or reach its object; the scene
    // owns both.
    engine::SphereCollider& Sphere(const char* name, glm::vec3 at, float radius) {
        engine::SceneObject& o = scene.CreateObject(name);
        o.transform().position(at);
        auto& c = o.AddBehaviour<engine::SphereCollider>();
        c.radius = radius;
        return c;
    }

    engine::Scene scene;
    const Ray forward{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
};

TEST_F(PhysicsTest, PicksTheNearestCollider) {
    // Created before the nearer sphere, so taking the first collider found would give the wrong
    // answer. The near surface is at 10 - 1 = 9, the far one at 20 - 1 = 19.
    Sphere("far", {0, 0, 20}, 1.0f);
    Sphere("near", {0, 0, 10}, 1.0f);
    RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(scene, forward, hit, 5000.0f));
    EXPECT_EQ(hit.sceneObject()->name(), "near");
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 9.0f, 1e-4f);
}

TEST_F(PhysicsTest, MissesBeyondTheMaximumDistance) {
    Sphere("ball", {0, 0, 10}, 1.0f);
    RaycastHit hit;
    // The surface is at 9, so a limit of 8.5 stops short of it and 9.5 reaches it. The limit is
    // measured to the surface and not to the centre at 10.
    EXPECT_FALSE(engine::Physics::Raycast(scene, forward, hit, 8.5f));
    EXPECT_TRUE(engine::Physics::Raycast(scene, forward, hit, 9.5f));
}

TEST_F(PhysicsTest, SkipsDisabledCollidersAndInactiveObjects) {
    // Both ways of switching a collider off are covered, on the collider itself and on its object.
    // Each of these stands in front of the sphere that must be hit, so failing to skip either
    // changes the name found.
    Sphere("disabled", {0, 0, 5}, 1.0f).enabled(false);
    Sphere("inactive", {0, 0, 10}, 1.0f).sceneObject().SetActive(false);
    Sphere("hit", {0, 0, 15}, 1.0f);
    RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(scene, forward, hit));
    EXPECT_EQ(hit.sceneObject()->name(), "hit");
}

TEST_F(PhysicsTest, MissesASphereBesideTheRay) {
    // The centre is 3 from the ray and the radius is 1, which leaves a gap of 2.
    Sphere("beside", {3, 0, 10}, 1.0f);
    RaycastHit hit;
    EXPECT_FALSE(engine::Physics::Raycast(scene, forward, hit));
}

TEST_F(PhysicsTest, HitsARotatedScaledBoxOnItsFace) {
    engine::SceneObject& o = scene.CreateObject("box");
    o.transform().position({0, 0, 10});
    o.transform().localScale({2, 2, 2});
    o.transform().localEulerAngles({0, 90, 0});
    auto& box = o.AddBehaviour<engine::BoxCollider>();
    box.size = {1.0f, 1.0f, 3.0f};  // after the turn, 3 x 2 = 6 wide along world x, 2 deep in z
    RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(scene, forward, hit));
    // The box's local x side, 1 x 2 = 2 long, lies along z after the turn, so its front face is at
    // 10 - 1 = 9. The normal points back towards the ray's origin.
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    // Half the turned width is 3, so x = 2.5 hits and x = 3.5 misses. Without the rotation the
    // half width would be 1 and this ray would miss.
    const Ray offset{{2.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    EXPECT_TRUE(engine::Physics::Raycast(scene, offset, hit));
    const Ray outside{{3.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    EXPECT_FALSE(engine::Physics::Raycast(scene, outside, hit));
}

TEST_F(PhysicsTest, DestroyedColliderIsNoLongerHit) {
    auto& ball = Sphere("ball", {0, 0, 10}, 1.0f);
    // Destruction takes two calls, and the cast is made only after both. The ball reference must
    // not be used from here on.
    scene.Destroy(ball.sceneObject());
    scene.DestroyPending();
    RaycastHit hit;
    EXPECT_FALSE(engine::Physics::Raycast(scene, forward, hit));
}

TEST_F(PhysicsTest, RayOrDistanceThatIsNotANumberHitsNothing) {
    // A ray from a zero direction (normalised to NaN) or a NaN distance must not report a hit.
    Sphere("ball", {0, 0, 10}, 1.0f);
    // A box behind the sphere puts both collider shapes in the way of the bad rays.
    engine::SceneObject& o = scene.CreateObject("box");
    o.transform().position({0, 0, 20});
    o.AddBehaviour<engine::BoxCollider>();
    // Every ordered comparison with NaN is false, so a test such as "distance > maximum" would not
    // reject it.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Ray ray;
        float maxDistance;
    };
    const Case cases[] = {
        {"zero direction", Ray{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}}, 100.0f},
        {"NaN origin", Ray{{nan, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}, 100.0f},
        {"NaN maximum distance", forward, nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        EXPECT_FALSE(engine::Physics::Raycast(scene, c.ray, hit, c.maxDistance));
    }
}

// Three spheres on the ray, nearest first, on the "Ignore Raycast", "UI" and "Default" layers.
struct MaskCase {
    const char* name;
    std::uint32_t mask;
    const char* hit;  // the object hit, empty for none
};

// GoogleTest finds this by argument lookup, so it has to be in the same namespace as MaskCase;
// otherwise failures would show the raw bytes of the struct.
void PrintTo(const MaskCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds only the parameter interface, because TestWithParam would bring in a second ::testing::Test
// base beside the fixture's.
class RaycastLayers : public PhysicsTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RaycastLayers, OnlyCollidersOnLayersOfTheMaskAreHit) {
    Sphere("ignored", {0, 0, 5}, 1.0f).sceneObject().layer(engine::Layers::kIgnoreRaycast);
    Sphere("ui", {0, 0, 10}, 1.0f).sceneObject().layer(engine::Layers::kUi);
    Sphere("default", {0, 0, 15}, 1.0f);
    RaycastHit hit;
    const bool found = engine::Physics::Raycast(scene, forward, hit,
                                                std::numeric_limits<float>::infinity(),
                                                GetParam().mask);
    // Converted to a string so that the characters are compared and not the pointers.
    if (std::string(GetParam().hit).empty()) {
        EXPECT_FALSE(found);
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.collider->sceneObject().name(), GetParam().hit);
}

// A mask removes colliders from the ray's path instead of blocking it: with only the default layer
// asked for, the ray passes the spheres at 5 and 10 and hits the one at 15.
INSTANTIATE_TEST_SUITE_P(
    Masks, RaycastLayers,
    ::testing::Values(
        MaskCase{"DefaultRaycastLayersSkipIgnoreRaycast", engine::Physics::kDefaultRaycastLayers,
                 "ui"},
        MaskCase{"EverythingHitsTheNearest", engine::Layers::kEverything, "ignored"},
        MaskCase{"DefaultLayerOnly", engine::Layers::MaskOf(engine::Layers::kDefault), "default"},
        MaskCase{"IgnoreRaycastAskedFor", engine::Layers::MaskOf(engine::Layers::kIgnoreRaycast),
                 "ignored"},
        MaskCase{"NothingHitsNothing", 0u, ""}),
    [](const ::testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TheDefaultRaycastLeavesIgnoreRaycastOut) {
    Sphere("ignored", {0, 0, 5}, 1.0f).sceneObject().layer(engine::Layers::kIgnoreRaycast);
    Sphere("seen", {0, 0, 10}, 1.0f);
    // The overload below takes no scene and uses the current one. It is cleared at the end because
    // the fixture's scene is destroyed after the test.
    engine::Scene::SetCurrent(&scene);
    RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(forward, hit));
    EXPECT_EQ(hit.collider->sceneObject().name(), "seen");
    engine::Scene::SetCurrent(nullptr);
}

TEST(Layers, NamesAndMasks) {
    rs_test::LogCapture log;
    EXPECT_EQ(engine::Layers::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(engine::Layers::NameToLayer("nope"), -1);
    EXPECT_TRUE(engine::Layers::SetName(8, "Rails"));
    EXPECT_FALSE(engine::Layers::SetName(9, "Rails")) << "a name belongs to one layer";
    // Layers are bits of a 32-bit mask, so 31 is the last valid index.
    EXPECT_FALSE(engine::Layers::SetName(32, "Beyond"));
    // An unknown name adds no bit: the result is 256 + 32 = 288.
    EXPECT_EQ(engine::Layers::GetMask({"Rails", "UI", "unknown"}), (1u << 8) | (1u << 5));
    engine::Scene scene;
    engine::SceneObject& o = scene.CreateObject("o");
    o.layer(40);
    EXPECT_EQ(o.layer(), 0) << "an invalid layer is refused";
    o.layer(8);
    EXPECT_EQ(scene.Instantiate(o).layer(), 8) << "copies keep the layer";
}

}  // namespace
