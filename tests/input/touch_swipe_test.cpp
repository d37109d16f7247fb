#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "ecs/systems.h"
#include "engine/input/input.h"
#include "generated/cleanup_systems.h"
#include "generated/contexts.h"
#include "generated/event_systems.h"
#include "src/input/touch_detect_systems.h"

using Core::Input::SwipeDirection;
using engine::TouchPhase;

namespace {

struct SwipeRecorder : ITouchSwipeDirectionListener {
    std::vector<SwipeDirection> seen;
    void OnTouchSwipeDirection(InputEntity&, SwipeDirection value) override {
        seen.push_back(value);
    }
};

// The touch group with the input announcements and cleanups behind it, as in the game.
class TouchSwipeTest : public ::testing::Test {
protected:
    TouchSwipeTest() {
        engine::InputFeed::Reset();
        pipeline.Add(std::make_unique<Core::Input::TouchDetectSystems>(contexts.input));
        pipeline.Add(std::make_unique<InputCleanupSystems>(contexts));
        pipeline.Add(std::make_unique<InputEventSystems>(contexts));
        pipeline.Initialize();
        data().AddTouchSwipeDirectionListener(&swipes);
    }
    ~TouchSwipeTest() override { engine::InputFeed::Reset(); }

    struct Finger {
        int id;
        TouchPhase phase;
        glm::vec2 at;
    };

    // One frame with the given touches (the engine ages what it is not told again).
    void Frame(std::initializer_list<Finger> fingers = {}) {
        engine::InputFeed::BeginFrame();
        for (const Finger& f : fingers) {
            engine::InputFeed::SetTouch(f.id, f.phase, f.at);
        }
        pipeline.Execute();
        pipeline.Cleanup();
    }

    // Down at `from`, one move half way, up at `to`, each in its own frame.
    void Swipe(glm::vec2 from, glm::vec2 to) {
        Frame({{0, TouchPhase::Began, from}});
        Frame({{0, TouchPhase::Moved, (from + to) * 0.5f}});
        Frame({{0, TouchPhase::Ended, to}});
    }

    InputEntity& data() { return *contexts.input.touchDataEntity(); }
    std::optional<SwipeDirection> direction() {
        if (!data().hasTouchSwipeDirection()) {
            return std::nullopt;
        }
        return data().touchSwipeDirection()->value;
    }

    Contexts contexts;
    ecs::Systems pipeline;
    SwipeRecorder swipes;
};

TEST_F(TouchSwipeTest, BeforeTheFirstTouchThePositionsAreZeroAndNothingElseIsThere) {
    Frame();
    EXPECT_EQ(data().touchDownPosition()->value, glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(data().touchMovePosition()->value, glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(data().touchUpPosition()->value, glm::vec2(0.0f, 0.0f));
    EXPECT_FALSE(data().hasTouchPhase());
    EXPECT_FALSE(direction().has_value());
}

TEST_F(TouchSwipeTest, PhasesAndPositionsFollowTheTouch) {
    Frame({{0, TouchPhase::Began, {10, 20}}});
    EXPECT_EQ(data().touchPhase()->value, 0);
    EXPECT_EQ(data().touchDownPosition()->value, glm::vec2(10, 20));
    Frame({{0, TouchPhase::Moved, {30, 40}}});
    EXPECT_EQ(data().touchPhase()->value, 1);
    EXPECT_EQ(data().touchMovePosition()->value, glm::vec2(30, 40));
    Frame();  // resting: the engine reports it stationary, recorded as a move
    EXPECT_EQ(data().touchPhase()->value, 1);
    Frame({{0, TouchPhase::Ended, {50, 60}}});
    EXPECT_EQ(data().touchPhase()->value, 3);
    EXPECT_EQ(data().touchUpPosition()->value, glm::vec2(50, 60));
    EXPECT_EQ(data().touchDownPosition()->value, glm::vec2(10, 20)) << "kept after the touch";
}

struct SwipeCase {
    const char* name;
    glm::vec2 down;
    glm::vec2 up;
    std::optional<SwipeDirection> direction;
};

void PrintTo(const SwipeCase& c, std::ostream* os) {
    *os << c.name;
}

class SwipeDirectionTest : public TouchSwipeTest,
                           public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeDirectionTest, IsDerivedFromPressAndRelease) {
    Swipe(GetParam().down, GetParam().up);
    EXPECT_EQ(direction(), GetParam().direction);
    if (GetParam().direction) {
        EXPECT_EQ(swipes.seen, std::vector<SwipeDirection>{*GetParam().direction});
    } else {
        EXPECT_TRUE(swipes.seen.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SwipeDirectionTest,
    ::testing::Values(
        SwipeCase{"ExactlyHundredIsNoSwipe", {300, 300}, {400, 300}, std::nullopt},
        SwipeCase{"HundredAndOneIsASwipe", {300, 300}, {401, 300}, SwipeDirection::Left},
        SwipeCase{"HundredAndOneVertical", {300, 401}, {300, 300}, SwipeDirection::Up},
        SwipeCase{"EqualAxesAreHorizontal", {450, 450}, {300, 300}, SwipeDirection::Right},
        SwipeCase{"EqualAxesTheOtherWay", {300, 300}, {450, 450}, SwipeDirection::Left},
        SwipeCase{"PressHighLiftLowIsUp", {500, 900}, {520, 300}, SwipeDirection::Up},
        SwipeCase{"PressLowLiftHighIsDown", {500, 300}, {520, 900}, SwipeDirection::Down},
        SwipeCase{"PressLeftLiftRightIsLeft", {100, 400}, {600, 420}, SwipeDirection::Left},
        SwipeCase{"PressRightLiftLeftIsRight", {600, 420}, {100, 400}, SwipeDirection::Right}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchSwipeTest, ATapLeavesTheEarlierSwipeAndFiresNothing) {
    Swipe({500, 900}, {520, 300});
    swipes.seen.clear();
    Swipe({200, 200}, {260, 250});
    EXPECT_EQ(direction(), SwipeDirection::Up);
    EXPECT_TRUE(swipes.seen.empty());
}

TEST_F(TouchSwipeTest, TwoFingersChangeNothing) {
    Frame({{0, TouchPhase::Began, {100, 100}}});
    Frame({{0, TouchPhase::Moved, {120, 120}}, {1, TouchPhase::Began, {700, 700}}});
    Frame({{0, TouchPhase::Moved, {400, 400}}, {1, TouchPhase::Moved, {710, 700}}});
    EXPECT_EQ(data().touchMovePosition()->value, glm::vec2(0, 0)) << "moves with two fingers";
    // The first finger ends while the second is still down: no end, no swipe.
    Frame({{0, TouchPhase::Ended, {900, 100}}, {1, TouchPhase::Moved, {720, 700}}});
    EXPECT_EQ(data().touchPhase()->value, 0);
    EXPECT_EQ(data().touchUpPosition()->value, glm::vec2(0, 0));
    EXPECT_TRUE(swipes.seen.empty());
}

TEST_F(TouchSwipeTest, ASwipeWhoseBeginWasNotSeenIsMeasuredFromTheEarlierPress) {
    Frame({{0, TouchPhase::Began, {100, 100}}});
    Frame({{0, TouchPhase::Ended, {110, 100}}});
    // A new touch begins while another finger is down, then is lifted alone.
    Frame({{1, TouchPhase::Began, {50, 50}}, {2, TouchPhase::Began, {800, 500}}});
    Frame({{1, TouchPhase::Ended, {50, 50}}, {2, TouchPhase::Moved, {800, 500}}});
    Frame({{2, TouchPhase::Ended, {600, 500}}});
    EXPECT_EQ(data().touchDownPosition()->value, glm::vec2(100, 100));
    EXPECT_EQ(direction(), SwipeDirection::Left);
}

TEST_F(TouchSwipeTest, ACancelledTouchLeavesThePhaseAndMakesNoSwipe) {
    Frame({{0, TouchPhase::Began, {100, 100}}});
    Frame({{0, TouchPhase::Moved, {400, 100}}});
    Frame({{0, TouchPhase::Canceled, {600, 100}}});
    EXPECT_EQ(data().touchPhase()->value, 1);
    EXPECT_EQ(data().touchUpPosition()->value, glm::vec2(0, 0));
    EXPECT_FALSE(direction().has_value());
    EXPECT_TRUE(swipes.seen.empty());
}

}  // namespace
