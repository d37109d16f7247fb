/*
 * Feeds touches straight into the engine's input feed and checks the phase, the positions and the
 * swipe that the touch systems derive from them. Frame starts a new input frame, sets the given
 * fingers and runs the pipeline once, and Swipe builds a full press, move and release from three
 * such frames. Results are read from the touch data entity, which keeps the last record after the
 * finger is gone, and from a listener that logs announcements. Comparing the two separates a new
 * swipe from one that merely remains on the entity. The input feed is static, so it is reset
 * around a test.
 */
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

// Logs the announcements in order, so that a test can tell none, one and several apart.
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
        // Initialisation creates the touch data entity, so the listener can only be added after
        // it.
        pipeline.Initialize();
        data().AddTouchSwipeDirectionListener(&swipes);
    }
    // Clears fingers that a test left down, which would otherwise reach the next test through the
    // static feed.
    ~TouchSwipeTest() override { engine::InputFeed::Reset(); }

    struct Finger {
        int id;
        TouchPhase phase;
        glm::vec2 at;
    };

    // One frame with the given touches (the engine ages what it is not told again).
    void Frame(std::initializer_list<Finger> fingers = {}) {
        // Begins the frame once for all its fingers. Beginning it again for each finger would age
        // those already set.
        engine::InputFeed::BeginFrame();
        for (const Finger& f : fingers) {
            engine::InputFeed::SetTouch(f.id, f.phase, f.at);
        }
        pipeline.Execute();
        pipeline.Cleanup();
    }

    // Down at `from`, one move half way, up at `to`, each in its own frame.
    void Swipe(glm::vec2 from, glm::vec2 to) {
        // Three separate frames, so no phase has to be carried over and the release is processed
        // before this returns.
        Frame({{0, TouchPhase::Began, from}});
        Frame({{0, TouchPhase::Moved, (from + to) * 0.5f}});
        Frame({{0, TouchPhase::Ended, to}});
    }

    InputEntity& data() { return *contexts.input.touchDataEntity(); }
    // Empty until a first swipe has been recorded. Afterwards it holds the latest one even through
    // taps, so use the recorder to ask whether a swipe has just happened.
    std::optional<SwipeDirection> direction() {
        if (!data().hasTouchSwipeDirection()) {
            return std::nullopt;
        }
        return data().touchSwipeDirection()->value;
    }

    Contexts contexts;
    ecs::Systems pipeline;
    // Registered with the entity by address, so it has to stay alive while frames are run.
    SwipeRecorder swipes;
};

TEST_F(TouchSwipeTest, BeforeTheFirstTouchThePositionsAreZeroAndNothingElseIsThere) {
    Frame();
    EXPECT_EQ(data().touchDownPosition()->value, glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(data().touchMovePosition()->value, glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(data().touchUpPosition()->value, glm::vec2(0.0f, 0.0f));
    // Positions exist from initialisation with the value zero, but the phase is not added until a
    // touch is recorded. Its presence must be checked before it is read.
    EXPECT_FALSE(data().hasTouchPhase());
    EXPECT_FALSE(direction().has_value());
}

TEST_F(TouchSwipeTest, PhasesAndPositionsFollowTheTouch) {
    Frame({{0, TouchPhase::Began, {10, 20}}});
    // The phase is kept as a plain number: 0 for a press, 1 for a move and 3 for an end in the
    // checks of this test.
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
    // Empty when the two points are too close to count as a swipe.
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
        // The list must hold exactly one entry, so a swipe announced again in a later frame of the
        // same touch would fail.
        EXPECT_EQ(swipes.seen, std::vector<SwipeDirection>{*GetParam().direction});
    } else {
        EXPECT_TRUE(swipes.seen.empty());
    }
}

// The longer axis must exceed 100 pixels: 300 to 400 is no swipe, and 300 to 401 is one. When both
// axes are equal, as with 150 and 150, the horizontal one is taken. Names run against the finger's
// travel: growing x is Left and growing y is Down.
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
    // Empties the log after the first swipe, so that what follows can come only from the tap.
    swipes.seen.clear();
    // 60 and 50 pixels both stay within the limit of 100, so the entity keeps the earlier Up and
    // the listener is not called.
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
    // Still the press from the first frame: with a second finger down neither the moves nor the
    // end are recorded. The first finger travelled 800 pixels, so a recorded end would have made a
    // swipe.
    EXPECT_EQ(data().touchPhase()->value, 0);
    EXPECT_EQ(data().touchUpPosition()->value, glm::vec2(0, 0));
    EXPECT_TRUE(swipes.seen.empty());
}

TEST_F(TouchSwipeTest, ASwipeWhoseBeginWasNotSeenIsMeasuredFromTheEarlierPress) {
    Frame({{0, TouchPhase::Began, {100, 100}}});
    // Moves just 10 pixels and so makes no swipe, which leaves the direction checked below to the
    // last touch alone.
    Frame({{0, TouchPhase::Ended, {110, 100}}});
    // A new touch begins while another finger is down, then is lifted alone. The pointer
    // followed the first of the two, so the end is where that one was lifted.
    Frame({{1, TouchPhase::Began, {50, 50}}, {2, TouchPhase::Began, {800, 500}}});
    Frame({{1, TouchPhase::Ended, {700, 50}}, {2, TouchPhase::Moved, {800, 500}}});
    Frame({{2, TouchPhase::Ended, {600, 500}}});
    EXPECT_EQ(data().touchDownPosition()->value, glm::vec2(100, 100));
    EXPECT_EQ(data().touchUpPosition()->value, glm::vec2(700, 50)) << "the pointer position";
    // Measured from (100, 100) to (700, 50): 600 across against 50 along y, with x growing, gives
    // Left.
    EXPECT_EQ(direction(), SwipeDirection::Left);
}

// Several phases given to one finger within a frame, and what the record should show in that frame
// and the following ones.
struct OneFrameCase {
    const char* name;
    std::vector<TouchPhase> phases;  // of finger 0, in one frame, each at the next point
    std::vector<int> recorded;       // TouchPhase of the record after each frame, -1 for none
};

void PrintTo(const OneFrameCase& c, std::ostream* os) {
    *os << c.name;
}

class OneFrameTouches : public TouchSwipeTest,
                        public ::testing::WithParamInterface<OneFrameCase> {};

// A finger's phase over a frame is what a phone reports: the press is never lost to what else
// the finger did in that frame, and what is left comes in the next frames.
TEST_P(OneFrameTouches, KeepTheirPressAndCarryTheRest) {
    const OneFrameCase& c = GetParam();
    engine::InputFeed::BeginFrame();
    glm::vec2 at{100, 100};
    for (TouchPhase phase : c.phases) {
        engine::InputFeed::SetTouch(0, phase, at);
        // Moves on by (200, 10) for each phase, so a press overwritten by a later one would show
        // up as a different down position.
        at += glm::vec2(200, 10);
    }
    std::vector<int> recorded;
    // The number of expected values sets how many frames are run. The first pass uses the frame
    // already begun above, and later passes begin a new one without setting touches, so what they
    // record was carried over by the feed.
    for (std::size_t i = 0; i < c.recorded.size(); ++i) {
        if (i > 0) {
            engine::InputFeed::BeginFrame();
        }
        pipeline.Execute();
        pipeline.Cleanup();
        recorded.push_back(data().hasTouchPhase() ? data().touchPhase()->value : -1);
    }
    EXPECT_EQ(recorded, c.recorded);
    EXPECT_EQ(data().touchDownPosition()->value, glm::vec2(100, 100)) << "where it went down";
}

// The press takes the first frame and the rest follows. Began and moved gives 0, then 1, and 1
// again while the finger rests. With an end in the same frame the moves between are skipped: 0,
// then 3, which stays once the finger is gone. A cancel writes no phase, so the 0 of the press
// remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneFrameTouches,
    ::testing::Values(
        OneFrameCase{"BeganThenMovedIsBegan", {TouchPhase::Began, TouchPhase::Moved}, {0, 1, 1}},
        OneFrameCase{"BeganThenEndedIsATap", {TouchPhase::Began, TouchPhase::Ended}, {0, 3, 3}},
        OneFrameCase{"BeganMovedEndedEndsAFrameLater",
                     {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved, TouchPhase::Ended},
                     {0, 3, 3}},
        OneFrameCase{
            "BeganThenStationaryIsBegan", {TouchPhase::Began, TouchPhase::Stationary}, {0, 1}},
        OneFrameCase{
            "BeganThenCanceledEndsNothing", {TouchPhase::Began, TouchPhase::Canceled}, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchSwipeTest, AOneFrameSwipeKeepsItsStart) {
    Frame({{0, TouchPhase::Began, {900, 400}}});  // an earlier tap, far to the right
    Frame({{0, TouchPhase::Ended, {900, 400}}});
    // Press and move share a frame. If the press were lost, the swipe would run from the tap at x
    // 900 to 600 and come out as Right instead of Left.
    Frame({{0, TouchPhase::Began, {100, 400}}, {0, TouchPhase::Moved, {600, 420}}});
    Frame({{0, TouchPhase::Ended, {600, 420}}});
    EXPECT_EQ(direction(), SwipeDirection::Left);
}

TEST_F(TouchSwipeTest, ACancelledTouchLeavesThePhaseAndMakesNoSwipe) {
    Frame({{0, TouchPhase::Began, {100, 100}}});
    Frame({{0, TouchPhase::Moved, {400, 100}}});
    // The finger is 500 pixels from its press, far enough for a swipe if it had ended here. A
    // cancel records neither an end position nor a phase, so the 1 of the move stays.
    Frame({{0, TouchPhase::Canceled, {600, 100}}});
    EXPECT_EQ(data().touchPhase()->value, 1);
    EXPECT_EQ(data().touchUpPosition()->value, glm::vec2(0, 0));
    EXPECT_FALSE(direction().has_value());
    EXPECT_TRUE(swipes.seen.empty());
}

}  // namespace
