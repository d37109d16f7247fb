#include "engine/camera.h"

#include <gtest/gtest.h>

#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/screen.h"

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
    ~CameraTest() override { engine::Scene::SetCurrent(nullptr); }

    engine::Scene scene;
    engine::Camera* camera;
};

TEST_F(CameraTest, WorldPointRoundTripsThroughTheScreen) {
    const glm::vec3 points[] = {{0, 0, 0}, {2, 1, 3}, {-3, 0.5f, 1}};
    for (const glm::vec3& p : points) {
        const glm::vec3 screen = camera->WorldToScreenPoint(p);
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
    ball.AddBehaviour<engine::SphereCollider>().radius = 0.25f;
    const glm::vec3 screen = camera->WorldToScreenPoint(ball.transform().position());
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(camera->ScreenPointToRay(screen), hit, 5000.0f));
    EXPECT_EQ(hit.sceneObject(), &ball);
}

TEST_F(CameraTest, ScreenCentreLooksAlongForwardAndOriginIsBottomLeft) {
    const engine::Ray centre = camera->ScreenPointToRay(glm::vec2(360.0f, 640.0f));
    EXPECT_NEAR(glm::dot(centre.direction, camera->transform().forward()), 1.0f, 1e-5f);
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
    camera->sceneObject().SetActive(false);
    EXPECT_EQ(engine::Camera::main(), other.GetBehaviour<engine::Camera>());
}

}  // namespace
