/*
 * Plays scripted input through HeadlessBackend and records the type of the GUI event current at
 * each OnGUI call. InputFeed is static, so it is reset before and after to keep input from leaking
 * between tests.
 */
#include <gtest/gtest.h>

#include "engine/gui/gui.h"
#include "engine/headless/headless_backend.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "tests/common/log_capture.h"

namespace {

class GuiProbe : public engine::Behaviour {
public:
    std::vector<engine::GuiEventType> events;

protected:
    void OnGUI() override { events.push_back(engine::Gui::currentEvent().type); }
};

TEST(HeadlessGuiFrame, RunsOneOnGuiPassPerInputEventBetweenLayoutAndRepaint) {
    rs_test::LogCapture log;
    engine::InputFeed::Reset();
    engine::Scene scene;
    auto& probe = scene.CreateObject("gui").AddBehaviour<GuiProbe>();
    engine::InputScript script;
    std::string error;
    // The two typed characters and the return key make three KeyDown passes, all in the first
    // frame because no wait stands between them.
    ASSERT_TRUE(engine::InputScript::Parse("type ab\nkey return\n", "s", script, error));
    engine::HeadlessBackend backend(scene, script);
    backend.RunFrame();
    using T = engine::GuiEventType;
    EXPECT_EQ(probe.events,
              (std::vector<T>{T::Layout, T::KeyDown, T::KeyDown, T::KeyDown, T::Repaint}));
    probe.events.clear();
    backend.RunFrame();
    EXPECT_EQ(probe.events, (std::vector<T>{T::Layout, T::Repaint}));
    engine::InputFeed::Reset();
}

}  // namespace
