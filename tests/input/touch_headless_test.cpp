/*
 * Plays written touch scripts through the headless backend into the touch systems and checks what
 * they record and announce. The fixture's driver builds the pipeline in the first frame, and a
 * recorder registered as listener collects swipe directions in the order they arrive. Lines of a
 * script before a wait share one frame, which lets the cases press, move and lift a finger within
 * a single frame. The scene, the contexts and the static input feed persist between calls to Play,
 * so a second script continues from the state the first one left.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/headless/headless_backend.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/scene/scene.h"
#include "generated/cleanup_systems.h"
#include "generated/contexts.h"
#include "generated/event_systems.h"
#include "pipeline_driver.h"
#include "src/input/touch_detect_systems.h"

using Core::Input::SwipeDirection;

namespace {

// Keeps a list rather than the last direction, so that an unexpected second announcement also
// fails a comparison.
struct SwipeRecorder : ITouchSwipeDirectionListener {
    std::vector<SwipeDirection> seen;
    void OnTouchSwipeDirection(InputEntity&, SwipeDirection value) override {
        seen.push_back(value);
    }
};

// Scripted touches through the headless backend into the touch group, as a player's fingers.
class TouchHeadlessTest : public ::testing::Test {
protected:
    TouchHeadlessTest() {
        engine::InputFeed::Reset();
        engine::Scene::SetCurrent(&scene);
        auto& driver = scene.CreateObject("Driver").AddBehaviour<input_test::PipelineDriver>();
        driver.build = [this](ecs::Systems& systems) {
            systems.Add(std::make_unique<Core::Input::TouchDetectSystems>(contexts.input));
            systems.Add(std::make_unique<InputCleanupSystems>(contexts));
            systems.Add(std::make_unique<InputEventSystems>(contexts));
        };
        // The listener is registered here because the touch data entity does not exist until the
        // pipeline has been initialised. It is held by address, so swipes must outlive the frames.
        driver.afterInitialize = [this] {
            contexts.input.touchDataEntity()->AddTouchSwipeDirectionListener(&swipes);
        };
    }
    ~TouchHeadlessTest() override {
        // The driver's callbacks capture this fixture, so the scene is emptied while the contexts
        // and the recorder still exist. Members go in reverse order, which would otherwise take
        // those two before the scene.
        scene.Clear();
        engine::Scene::SetCurrent(nullptr);
        engine::InputFeed::Reset();
    }

    // The caller chooses enough frames to reach the last line of the script. A script that fails
    // to parse ends this helper, not the calling test.
    void Play(const char* text, int frames) {
        engine::InputScript script;
        std::string error;
        ASSERT_TRUE(engine::InputScript::Parse(text, "touches.txt", script, error)) << error;
        engine::HeadlessBackend backend(scene, script);
        backend.Run(frames);
    }

    // Valid only once a frame has run, since the driver creates the entity on its first one.
    InputEntity& data() { return *contexts.input.touchDataEntity(); }

    engine::Scene scene;
    Contexts contexts;
    SwipeRecorder swipes;
};

TEST_F(TouchHeadlessTest, AScriptedSwipeIsAnnounced) {
    // The finger goes from y 900 to y 300, and a release at a lower y is reported as Up.
    Play("touch began 500 900\nwait 1\ntouch moved 510 600\nwait 1\ntouch ended 520 300\n", 4);
    EXPECT_EQ(swipes.seen, std::vector<SwipeDirection>{SwipeDirection::Up});
}

TEST_F(TouchHeadlessTest, ASecondFingerHoldsTheRecordStillUntilItIsAlone) {
    // The trailing 1 names the second finger, and lines without it mean finger 0.
    Play(
        "touch began 100 400\nwait 1\n"
        "touch moved 300 400\ntouch began 700 700 1\nwait 1\n"
        "touch ended 600 420\n",
        3);
    EXPECT_EQ(data().touchDownPosition()->value, glm::vec2(100.0f, 400.0f));
    EXPECT_EQ(data().touchMovePosition()->value, glm::vec2(0.0f, 0.0f)) << "two fingers down";
    EXPECT_EQ(data().touchUpPosition()->value, glm::vec2(0.0f, 0.0f)) << "no end with two down";
    EXPECT_TRUE(swipes.seen.empty());

    // The second finger, alone now, is the touch; its swipe counts from the earlier press, and
    // ends where the pointer is: where the first finger, which it followed, was lifted.
    Play("touch ended 700 700 1\n", 1);
    EXPECT_EQ(data().touchUpPosition()->value, glm::vec2(600.0f, 420.0f));
    // From the press at (100, 400) to (600, 420) is 500 across and 20 along y, so the horizontal
    // axis wins and growing x is Left.
    EXPECT_EQ(swipes.seen, std::vector<SwipeDirection>{SwipeDirection::Left});
}

// One script with the record it should leave. The swipes cover the whole script, including those
// of touches before the last.
struct FramePhaseCase {
    const char* name;
    const char* script;
    glm::vec2 down;
    glm::vec2 up;
    std::vector<SwipeDirection> swipes;
};

void PrintTo(const FramePhaseCase& c, std::ostream* os) {
    *os << c.name;
}

class TouchFramePhase : public TouchHeadlessTest,
                        public ::testing::WithParamInterface<FramePhaseCase> {};

// Script lines before a wait are one frame: a finger that goes down in it is seen going down
// there, whatever else it does in that frame.
TEST_P(TouchFramePhase, AFrameInWhichTheFingerWentDownKeepsItsPress) {
    const FramePhaseCase& c = GetParam();
    // Eight frames outlast the longest script and leave room for an end that is carried over to
    // the frame after its press.
    Play(c.script, 8);
    EXPECT_EQ(data().touchDownPosition()->value, c.down);
    EXPECT_EQ(data().touchUpPosition()->value, c.up);
    EXPECT_EQ(data().touchPhase()->value, 3) << "the touch ended";
    EXPECT_EQ(swipes.seen, c.swipes);
}

// The earlier touches make a lost press visible. In the first case a swipe measured from the old
// press at (500, 900) to (600, 420) would be Up instead of Left. In the last, measuring the tap
// from (500, 900) would add a second Up.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchFramePhase,
    ::testing::Values(
        FramePhaseCase{"AFastSwipeKeepsItsStart",
                       "touch began 500 900\nwait 1\ntouch ended 500 900\nwait 1\n"
                       "touch began 100 400\ntouch moved 600 420\nwait 1\ntouch ended 600 420\n",
                       {100, 400},
                       {600, 420},
                       {SwipeDirection::Left}},
        FramePhaseCase{"ASwipeOfOneFrameIsStillASwipe",
                       "touch began 100 400\ntouch moved 300 410\ntouch ended 600 420\n",
                       {100, 400},
                       {600, 420},
                       {SwipeDirection::Left}},
        FramePhaseCase{"ATapOfOneFrameIsATap",
                       "touch began 500 900\nwait 1\ntouch moved 510 600\nwait 1\n"
                       "touch ended 520 300\nwait 1\n"
                       "touch began 100 100\ntouch ended 100 100\n",
                       {100, 100},
                       {100, 100},
                       {SwipeDirection::Up}}),
    [](const ::testing::TestParamInfo<FramePhaseCase>& info) {
        return std::string(info.param.name);
    });

}  // namespace
