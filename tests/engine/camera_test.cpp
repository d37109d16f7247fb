/*
 * Checks that a camera's conversions between world and screen agree with each other, with its
 * matrices and with physics raycasts, in perspective and orthographic projection. The fixture
 * fixes a 720 by 1280 screen and a tilted camera in a scene made current, so the expected pixels
 * can be worked out by hand. Most tests project a known world point and then compare the result
 * with a second route to the same answer.
 */
#include "engine/scene/camera.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <glm/geometric.hpp>

#include "engine/runtime/screen.h"
#include "engine/scene/physics.h"
#include "engine/scene/scene.h"

namespace {

class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        engine::Screen::SetSize(720, 1280);
        engine::Scene::SetCurrent(&scene);
        engine::SceneObject& o = scene.CreateObject("Main Camera");
        o.tag("MainCamera");
        o.transform().position({1.0f, 8.0f, -6.0f});
        o.transform().localEulerAngles({50.0f, 10.0f, 0.0f});
        camera = &o.AddBehaviour<engine::Camera>();
    }
    // Runs before the scene member is destroyed, so the current scene never points at a dead
    // object.
    ~CameraTest() override { engine::Scene::SetCurrent(nullptr); }

    engine::Scene scene;
    // Owned by the scene's object; the fixture just keeps the address.
    engine::Camera* camera;
};

TEST_F(CameraTest, WorldPointRoundTripsThroughTheScreen) {
    const glm::vec3 points[] = {{0, 0, 0}, {2, 1, 3}, {-3, 0.5f, 1}};
    for (const glm::vec3& p : points) {
        const glm::vec3 screen = camera->WorldToScreenPoint(p);
        // z holds the depth in front of the camera. ScreenToWorldPoint needs it to pick one point
        // out of all those that share a pixel.
        EXPECT_GT(screen.z, 0.0f);
        const glm::vec3 back = camera->ScreenToWorldPoint(screen);
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
        EXPECT_NEAR(back.z, p.z, 1e-3f);
    }
}

TEST_F(CameraTest, RayThroughTheScreenPointOfAnObjectHitsIt) {
    engine::SceneObject& ball = scene.CreateObject("ball");
    ball.transform().position({2.0f, 0.0f, 3.0f});
    // The ball is about 12.1 units from the camera, so with this radius a ray that is off by
    // little more than one degree misses it.
    ball.AddBehaviour<engine::SphereCollider>().radius = 0.25f;
    const glm::vec3 screen = camera->WorldToScreenPoint(ball.transform().position());
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(camera->ScreenPointToRay(screen), hit, 5000.0f));
    EXPECT_EQ(hit.sceneObject(), &ball);
}

TEST_F(CameraTest, ScreenCentreLooksAlongForwardAndOriginIsBottomLeft) {
    // Half of 720 by 1280, the middle of the view.
    const engine::Ray centre = camera->ScreenPointToRay(glm::vec2(360.0f, 640.0f));
    EXPECT_NEAR(glm::dot(centre.direction, camera->transform().forward()), 1.0f, 1e-5f);
    // From a point on the view axis, one unit up must raise y above 640 and one unit right must
    // raise x above 360, which puts the origin at the bottom left.
    const glm::vec3 ahead = camera->transform().position() + camera->transform().forward() * 5.0f;
    const glm::vec3 up = ahead + camera->transform().up();
    const glm::vec3 right = ahead + camera->transform().right();
    EXPECT_GT(camera->WorldToScreenPoint(up).y, 640.0f);
    EXPECT_GT(camera->WorldToScreenPoint(right).x, 360.0f);
}

TEST_F(CameraTest, MainPrefersTheTaggedCamera) {
    engine::SceneObject& other = scene.CreateObject("other");
    other.AddBehaviour<engine::Camera>();
    EXPECT_EQ(engine::Camera::main(), camera);
    // An inactive object drops out of the choice, so the untagged camera takes over.
    camera->sceneObject().SetActive(false);
    EXPECT_EQ(engine::Camera::main(), other.GetBehaviour<engine::Camera>());
}

struct MatrixCase {
    const char* name;
    bool orthographic;
    glm::vec3 world;   // seen by the fixture's camera
};

void PrintTo(const MatrixCase& c, std::ostream* os) {
    *os << c.name;
}

class CameraMatrices : public CameraTest, public ::testing::WithParamInterface<MatrixCase> {};

// What a renderer draws with (projection x view) puts a point where WorldToScreenPoint says, and
// the point's depth grows from -1 at the near plane to 1 at the far one.
TEST_P(CameraMatrices, ProjectionAndViewPutAPointWhereTheScreenConversionDoes) {
    camera->orthographic = GetParam().orthographic;
    const glm::vec4 clip = camera->projectionMatrix() * camera->worldToCameraMatrix() *
                           glm::vec4(GetParam().world, 1.0f);
    // The perspective divide turns clip coordinates into the -1 to 1 range; an orthographic
    // projection leaves w at 1.
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    const glm::vec3 screen = camera->WorldToScreenPoint(GetParam().world);
    // Maps -1 to 1 onto pixels: an ndc.x of 0 gives (0 + 1) * 0.5 * 720 = 360, the centre column.
    EXPECT_NEAR((ndc.x + 1.0f) * 0.5f * 720.0f, screen.x, 1e-2f);
    EXPECT_NEAR((ndc.y + 1.0f) * 0.5f * 1280.0f, screen.y, 1e-2f);
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);
    // Camera space has positive z ahead of the camera, so it can be compared with screen.z without
    // a change of sign.
    const glm::vec3 camSpace = glm::vec3(camera->worldToCameraMatrix() * glm::vec4(GetParam().world, 1.0f));
    EXPECT_NEAR(camSpace.z, screen.z, 1e-3f) << "z is the distance along the camera's forward";
    const engine::Ray ray = camera->ScreenPointToRay(screen);
    // The dot product is the distance along the ray to the spot nearest the point, which holds
    // because the direction has unit length.
    const glm::vec3 onRay = ray.origin + ray.direction * glm::dot(GetParam().world - ray.origin,
                                                                   ray.direction);
    EXPECT_NEAR(glm::distance(onRay, GetParam().world), 0.0f, 1e-2f) << "the ray passes the point";
}

INSTANTIATE_TEST_SUITE_P(
    Projections, CameraMatrices,
    ::testing::Values(MatrixCase{"PerspectiveOrigin", false, {0, 0, 0}},
                      MatrixCase{"PerspectiveOffCentre", false, {2, 1, 3}},
                      MatrixCase{"OrthographicOrigin", true, {0, 0, 0}},
                      MatrixCase{"OrthographicOffCentre", true, {-3, 0.5f, 1}}),
    [](const ::testing::TestParamInfo<MatrixCase>& info) { return std::string(info.param.name); });

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
    camera->orthographic = true;
    // A size of 4 puts the top edge 4 units above the axis. The aspect of 720 / 1280 = 0.5625 puts
    // the right edge 2.25 units to the side. The 10 units forward do not affect x or y in this
    // projection.
    camera->orthographicSize = 4.0f;
    const engine::Transform& t = camera->transform();
    const glm::vec3 top = t.position() + t.forward() * 10.0f + t.up() * 4.0f;
    EXPECT_NEAR(camera->WorldToScreenPoint(top).y, 1280.0f, 1e-2f);
    const glm::vec3 right = t.position() + t.forward() * 10.0f + t.right() * 4.0f * camera->aspect();
    EXPECT_NEAR(camera->WorldToScreenPoint(right).x, 720.0f, 1e-2f);
}

}  // namespace
