/*
 * Checks that an exception thrown in a behaviour's update is logged and counted without ending the
 * frame for others. One object throws while another counts its updates, so two frames must give
 * two updates, two exception entries and a count of two.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/runtime/player_loop.h"
#include "engine/scene/scene.h"
#include "tests/common/log_capture.h"

namespace {

class Thrower : public engine::Behaviour {
protected:
    void Update() override { throw std::runtime_error("broken update"); }
};

class Counter : public engine::Behaviour {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

TEST(BehaviourException, IsLoggedAsAnExceptionAndTheOtherBehavioursStillRun) {
    rs_test::LogCapture log;
    engine::Scene scene;
    // The count is shared by all scenes, so exceptions from earlier tests would otherwise add to
    // the two expected here.
    engine::Scene::ResetCallbackExceptionCount();
    scene.CreateObject("bad").AddBehaviour<Thrower>();
    auto& counter = scene.CreateObject("good").AddBehaviour<Counter>();
    engine::PlayerLoop::RunFrame(scene);
    engine::PlayerLoop::RunFrame(scene);
    EXPECT_EQ(counter.updates, 2);
    ASSERT_EQ(log.Count(engine::LogType::Exception), 2);
    EXPECT_EQ(log.entries[0].message, "broken update");
    EXPECT_NE(log.entries[0].stackTrace.find("Update on \"bad\""), std::string::npos);
    EXPECT_EQ(engine::Scene::callbackExceptionCount(), 2);
}

}  // namespace
