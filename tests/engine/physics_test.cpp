#include "engine/physics.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/scene.h"

namespace {

using engine::Ray;
using engine::RaycastHit;

class PhysicsTest : public ::testing::Test {
protected:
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
    EXPECT_FALSE(engine::Physics::Raycast(scene, forward, hit, 8.5f));
    EXPECT_TRUE(engine::Physics::Raycast(scene, forward, hit, 9.5f));
}

TEST_F(PhysicsTest, SkipsDisabledCollidersAndInactiveObjects) {
    Sphere("disabled", {0, 0, 5}, 1.0f).enabled(false);
    Sphere("inactive", {0, 0, 10}, 1.0f).sceneObject().SetActive(false);
    Sphere("hit", {0, 0, 15}, 1.0f);
    RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(scene, forward, hit));
    EXPECT_EQ(hit.sceneObject()->name(), "hit");
}

TEST_F(PhysicsTest, MissesASphereBesideTheRay) {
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
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    const Ray offset{{2.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    EXPECT_TRUE(engine::Physics::Raycast(scene, offset, hit));
    const Ray outside{{3.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    EXPECT_FALSE(engine::Physics::Raycast(scene, outside, hit));
}

TEST_F(PhysicsTest, DestroyedColliderIsNoLongerHit) {
    auto& ball = Sphere("ball", {0, 0, 10}, 1.0f);
    scene.Destroy(ball.sceneObject());
    scene.DestroyPending();
    RaycastHit hit;
    EXPECT_FALSE(engine::Physics::Raycast(scene, forward, hit));
}

TEST_F(PhysicsTest, RayOrDistanceThatIsNotANumberHitsNothing) {
    // A ray from a zero direction (normalised to NaN) or a NaN distance must not report a hit.
    Sphere("ball", {0, 0, 10}, 1.0f);
    engine::SceneObject& o = scene.CreateObject("box");
    o.transform().position({0, 0, 20});
    o.AddBehaviour<engine::BoxCollider>();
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

}  // namespace
