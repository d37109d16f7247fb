/*
 * Plays a written touch script through the headless backend and checks the joystick after chosen
 * frames. The driver behaviour builds the pipeline inside the scene's own frame loop, so the test
 * steps frames with the backend and does not execute systems itself. The script takes four frames,
 * run here as one, two and one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/headless/headless_backend.h"
#include "engine/input/input_script.h"
#include "joystick_fixture.h"
#include "pipeline_driver.h"

namespace {

TEST(JoystickHeadless, ScriptedTouchesDriveTheJoystickOnATestCanvas) {
    engine::InputFeed::Reset();
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    Contexts contexts;
    joystick_test::JoystickScene ui(scene);
    ui.joystick->handleRange = 0.5f;
    // The game state begins at once, so touches are taken from the first frame.
    auto& driver = scene.CreateObject("Driver").AddBehaviour<input_test::PipelineDriver>();
    // The callbacks hold contexts by reference and run later, in the driver's first frame, so
    // contexts must outlive the frames.
    driver.build = [&contexts](ecs::Systems& systems) {
        joystick_test::AddJoystickPipeline(systems, contexts);
    };
    driver.afterInitialize = [&contexts] {
        // The static flag comes first because the next line dereferences the app state entity.
        contexts.state.isStaticAppState(true);
        contexts.state.appStateEntity()->transitionGame(true);
    };

    engine::InputScript script;
    std::string error;
    ASSERT_TRUE(
        engine::InputScript::Parse("touch began 200 300\n"
                                   "wait 1\n"
                                   "touch moved 200 700\n"
                                   "wait 2\n"
                                   "touch ended 200 700\n",
                                   "joystick.txt", script, error))
        << error;
    engine::HeadlessBackend backend(scene, script);

    backend.Run(1);  // down: the background comes under the finger
    // The entity can be fetched only now: the driver builds and initialises the pipeline in the
    // first frame.
    GameEntity& stick = *contexts.game.joystickEntity();
    EXPECT_TRUE(ui.background->sceneObject().activeSelf());
    EXPECT_NEAR(ui.background->worldPosition().x, 200.0f, 1e-3f);
    EXPECT_NEAR(ui.background->worldPosition().y, 300.0f, 1e-3f);

    backend.Run(2);  // moved 400 pixels up (two radii at scale 2, clamped to 1), then resting
    EXPECT_NEAR(stick.joystickInput()->value.x, 0.0f, 1e-4f);
    EXPECT_NEAR(stick.joystickInput()->value.y, 1.0f, 1e-4f);
    EXPECT_NEAR(ui.handle->anchoredPosition.y, 50.0f, 1e-3f) << "radius 100 x range 0.5";
    EXPECT_NEAR(stick.joystickDirection()->value.y, 1.0f, 1e-4f);

    backend.Run(1);  // lifted
    EXPECT_FALSE(ui.background->sceneObject().activeSelf());
    EXPECT_FALSE(ui.handle->sceneObject().activeSelf());
    EXPECT_NEAR(stick.joystickInput()->value.y, 0.0f, 1e-4f);
    EXPECT_TRUE(backend.scriptDone());

    // The scene is emptied by hand while contexts still lives. As the later local, contexts would
    // otherwise be destroyed before the scene and its driver.
    scene.Clear();
    engine::Scene::SetCurrent(nullptr);
    engine::InputFeed::Reset();
}

}  // namespace
