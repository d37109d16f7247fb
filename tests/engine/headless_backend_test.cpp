/*
 * Checks the headless loop's frame count, quit handling and clock, and the repeatability of
 * engine::Random. The loop tests run HeadlessBackend over a scene and read the outcome from the
 * static Time and Application state or from counters that a behaviour keeps in its Update. That
 * state is shared by the process, so the fixture resets it before and after a test; the Random
 * test has no fixture and seeds the generator itself.
 */
#include "engine/headless/headless_backend.h"

#include <gtest/gtest.h>

#include "engine/runtime/application.h"
#include "engine/runtime/random.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "tests/common/log_capture.h"

namespace {

class Quitter : public engine::Behaviour {
public:
    int quitOnFrame = 3;
    int updates = 0;
    int afterQuit = 0;

protected:
    void Update() override {
        ++updates;
        // Asked before the Quit below, so a behaviour does not count the frame in which it quits
        // itself: with quitOnFrame 3, afterQuit is still 0 after three updates.
        if (engine::Application::isQuitting()) {
            ++afterQuit;
        }
        if (updates == quitOnFrame) {
            engine::Application::Quit();
        }
    }
};

class HeadlessBackendTest : public ::testing::Test {
protected:
    HeadlessBackendTest() {
        engine::Time::Reset();
        engine::Application::Reset();
    }
    ~HeadlessBackendTest() override {
        engine::Time::Reset();
        engine::Application::Reset();
    }

    rs_test::LogCapture log;
    engine::Scene scene;
};

TEST_F(HeadlessBackendTest, QuitEndsTheLoopAfterTheCurrentFrame) {
    auto& quitter = scene.CreateObject("q").AddBehaviour<Quitter>();
    // 100 lies beyond the 10 frames run below, so this one does not quit and just watches the
    // other's quit.
    scene.CreateObject("later").AddBehaviour<Quitter>().quitOnFrame = 100;
    engine::HeadlessBackend backend(scene);
    EXPECT_EQ(backend.Run(10), 3);
    EXPECT_EQ(quitter.updates, 3);
    // Behaviours after the one that quit still had their Update of that frame.
    EXPECT_EQ(scene.object(1).GetBehaviour<Quitter>()->afterQuit, 1);
}

TEST_F(HeadlessBackendTest, FramesLastExactlyOneSixtiethOfASecond) {
    engine::HeadlessBackend backend(scene);
    backend.Run(60);
    EXPECT_EQ(engine::Time::frameCount(), 60);
    // The delta must match exactly, while the totals below are allowed gtest's small rounding
    // tolerance.
    EXPECT_EQ(engine::Time::deltaTime(), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(engine::Time::time(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::realtimeSinceStartup(), 1.0f);
}

TEST_F(HeadlessBackendTest, TimeScaleScalesDeltaButNotRealTime) {
    engine::Time::timeScale(0.5f);
    engine::HeadlessBackend backend(scene);
    backend.Run(60);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.5f / 60.0f);
    EXPECT_FLOAT_EQ(engine::Time::time(), 0.5f);
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(engine::Time::realtimeSinceStartup(), 1.0f);
    // A negative scale is refused with one warning, and 0.5 stays in force.
    engine::Time::timeScale(-1.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
}

TEST(Random, SameSeedGivesTheSameSequenceWithinTheRanges) {
    std::vector<float> first;
    engine::Random::InitState(42);
    for (int i = 0; i < 100; ++i) {
        first.push_back(engine::Random::value());
    }
    engine::Random::InitState(42);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(engine::Random::value(), first[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < 1000; ++i) {
        const int n = engine::Random::Range(3, 7);
        EXPECT_GE(n, 3);
        EXPECT_LT(n, 7);
        const float f = engine::Random::Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    // The integer range leaves out its upper end, yet the empty range from 5 to 5 gives 5. The
    // float range above may return its upper end.
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    engine::Random::InitState(43);
    EXPECT_NE(engine::Random::value(), first[0]);
}

}  // namespace
