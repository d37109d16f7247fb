#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/headless/headless_backend.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/player_loop.h"
#include "engine/scene.h"
#include "engine/time.h"

// Counts every heap allocation of this test program.
namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// Does per frame what game code typically asks of the engine.
class Busy : public engine::Behaviour {
public:
    float sum = 0.0f;

protected:
    void Update() override {
        sum += engine::Time::deltaTime();
        transform().position(transform().position() + glm::vec3(0.0f, 0.0f, 0.0f));
        if (engine::Input::GetMouseButtonDown(0) || engine::Input::touchCount() > 0) {
            const engine::Camera* camera = engine::Camera::main();
            engine::RaycastHit hit;
            if (camera != nullptr) {
                engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()),
                                         hit, 5000.0f);
            }
        }
        for (engine::KeyCode key : engine::Input::keyEvents())
            sum += static_cast<float>(key);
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
    const long before = g_allocations.load();
    backend.Run(60);
    EXPECT_EQ(g_allocations.load() - before, 0);
    engine::Scene::SetCurrent(nullptr);
}

}  // namespace
