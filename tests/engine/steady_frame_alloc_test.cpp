/*
 * Runs scripted input through the headless backend and checks that, once 30 frames have let the
 * buffers grow, the next 60 frames add nothing to the allocation count. One scene holds twenty
 * colliders whose behaviours read time, input and physics; the other holds ten stacked panels
 * whose behaviours walk the UI and hear the pointer. In both tests the scene and the whole script
 * are built before the first count is taken, and the scene is the current one for the length of
 * the run.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/headless/headless_backend.h"
#include "engine/input/input.h"
#include "engine/runtime/player_loop.h"
#include "engine/runtime/time.h"
#include "engine/scene/camera.h"
#include "engine/scene/collider.h"
#include "engine/scene/physics.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_pointer.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_walk.h"
#include "tests/common/allocation_counter.h"

namespace {

// Does per frame what game code typically asks of the engine.
class Busy : public engine::Behaviour {
public:
    float sum = 0.0f;

protected:
    void Update() override {
        sum += engine::Time::deltaTime();
        // The offset is zero, so the ball stays where it is while the transform's getter and
        // setter both still run.
        transform().position(transform().position() + glm::vec3(0.0f, 0.0f, 0.0f));
        // Mouse and touch both lead to one ray through the mouse position. The hit is dropped, as
        // only the cost of the cast matters here. Without a main camera no ray is cast, so the
        // test's scene needs one for raycasts to be measured.
        if (engine::Input::GetMouseButtonDown(0) || engine::Input::touchCount() > 0) {
            const engine::Camera* camera = engine::Camera::main();
            engine::RaycastHit hit;
            if (camera != nullptr) {
                engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()),
                                         hit, 5000.0f);
            }
        }
        for (engine::KeyCode key : engine::Input::keyEvents()) {
            sum += static_cast<float>(key);
        }
        sum += static_cast<float>(engine::Input::inputString().size());
    }
};

TEST(SteadyFrames, AllocateNothing) {
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    engine::SceneObject& cam = scene.CreateObject("cam");
    cam.transform().position({0, 0, -10});
    cam.AddBehaviour<engine::Camera>();
    for (int i = 0; i < 20; ++i) {
        engine::SceneObject& o = scene.CreateObject("ball");
        o.transform().position({static_cast<float>(i), 0, 0});
        o.AddBehaviour<engine::SphereCollider>();
        o.AddBehaviour<Busy>();
    }
    std::string text;
    // Each round holds three waits of one frame, so 40 rounds last 120 frames, more than the 90
    // that are run. Input therefore keeps arriving throughout the measured frames.
    for (int i = 0; i < 40; ++i) {
        text +=
            "press 360 640\nkey a\ntype hello\nwait 1\nrelease 360 640\ntouch began 1 1\nwait 1\n";
        text += "touch ended 1 1\nkey return\nwait 1\n";
    }
    engine::InputScript script;
    std::string error;
    ASSERT_TRUE(engine::InputScript::Parse(text, "s", script, error)) << error;
    engine::HeadlessBackend backend(scene, script);
    // The GUI layer's own passes are its concern; this measures the engine's frame.
    engine::PlayerLoop::SetGuiRunner(nullptr);
    backend.Run(30);  // warm up: buffers reach their working size
    const long before = rs_test::AllocationCount();
    backend.Run(60);
    EXPECT_EQ(rs_test::AllocationCount() - before, 0);
    // The scene is a local, so the current-scene pointer is cleared before it goes out of scope.
    engine::Scene::SetCurrent(nullptr);
}

// A button that counts what it hears, and walks the UI as a renderer does every frame.
class CountingButton : public engine::Behaviour, public engine::IPointerHandler {
public:
    int heard = 0;
    float area = 0.0f;

    void OnPointerDown(const engine::PointerEventData&) override { ++heard; }
    void OnPointerUp(const engine::PointerEventData&) override { ++heard; }

protected:
    void Update() override {
        // Each of the ten panels carries this behaviour, so one frame makes ten full walks.
        engine::ForEachUiElement(sceneObject().scene(), [this](const engine::UiElement& e) {
            area += e.screenRect.width * e.screenRect.height;
        });
    }
};

TEST(SteadyFrames, TheUiWalkAndThePointerRouteAllocateNothing) {
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    engine::SceneObject& root = scene.CreateObject("UI");
    root.AddBehaviour<engine::RectTransform>();
    root.AddBehaviour<engine::Canvas>();
    CountingButton* button = nullptr;
    for (int i = 0; i < 10; ++i) {
        engine::SceneObject& panel = scene.CreateObject("panel", &root.transform());
        auto& rt = panel.AddBehaviour<engine::RectTransform>();
        // The panels narrow from 600 to 240 as i grows. The press point has to lie on the last one
        // too, since that is the topmost.
        rt.sizeDelta = {600.0f - 40.0f * static_cast<float>(i), 300.0f};
        panel.AddBehaviour<engine::Image>();
        engine::SceneObject& label = scene.CreateObject("label", &panel.transform());
        label.AddBehaviour<engine::RectTransform>();
        label.AddBehaviour<engine::Text>().text("Start");
        button = &panel.AddBehaviour<CountingButton>();
    }
    std::string text;
    for (int i = 0; i < 50; ++i) {  // one event a frame, beyond the 90 frames run
        text += "press 360 640\nwait 1\nrelease 360 640\nwait 1\n";
    }
    engine::InputScript script;
    std::string error;
    ASSERT_TRUE(engine::InputScript::Parse(text, "s", script, error)) << error;
    engine::HeadlessBackend backend(scene, script);
    engine::PlayerLoop::SetGuiRunner(nullptr);
    backend.Run(30);
    const long before = rs_test::AllocationCount();
    // Presses heard during the warm-up are subtracted. One event a frame over 60 frames makes 30
    // presses and 30 releases, hence 60.
    const int heardBefore = button->heard;
    backend.Run(60);
    EXPECT_EQ(rs_test::AllocationCount() - before, 0);
    EXPECT_EQ(button->heard - heardBefore, 60) << "the topmost panel hears every press";
    engine::Scene::SetCurrent(nullptr);
}

}  // namespace
