#include <string>

#include "tests/audio/audio_fixture.h"

namespace {

class FadeTest : public AudioSystemsTest {
protected:
    AudioEntity& Main() { return MusicChannel(0); }
};

// fadeTime 1.0 to 0.3 from volume 1.0 with a first frame of 1/60 s: the step is
// (0.3 - 1.0) x (1/60) / 1.0 a frame, the step that reaches or passes 0.3 sets exactly 0.3 and
// the fade is removed, after about 60 steps.
TEST_F(FadeTest, TheStepOfAOneSecondFadeAndItsExactEnd) {
    Build();
    Main().AddRequestFadeVolume(1.0f, 0.3f);
    Frame();  // set up, no step yet
    ASSERT_TRUE(Main().hasFadeVolume());
    const float step = (0.3f - 1.0f) * kFrame / 1.0f;
    EXPECT_EQ(Main().fadeVolume()->step, step);
    EXPECT_EQ(Main().fadeVolume()->value, 0.3f);
    EXPECT_EQ(Main().volume()->value, 1.0f);

    int steps = 0;
    float expected = 1.0f;
    while (Main().hasFadeVolume() && steps < 100) {
        Frame();
        ++steps;
        expected += step;
        if (Main().hasFadeVolume()) {
            EXPECT_EQ(Main().volume()->value, expected) << steps;
            EXPECT_GT(Main().volume()->value, 0.3f) << steps;
        }
        EXPECT_EQ(MusicSource(0).volume(), Main().volume()->value) << steps;
    }
    EXPECT_NEAR(steps, 60, 1);
    EXPECT_EQ(Main().volume()->value, 0.3f);
    EXPECT_EQ(MusicSource(0).volume(), 0.3f);
    Frame();
    EXPECT_EQ(Main().volume()->value, 0.3f);
}

struct OneStepCase {
    std::string name;
    float fadeTime;
    float target;
};
void PrintTo(const OneStepCase& c, std::ostream* os) {
    *os << c.name;
}

class FadeInOneStep : public FadeTest, public ::testing::WithParamInterface<OneStepCase> {};

TEST_P(FadeInOneStep, EndsAtItsFirstStepOnTheTarget) {
    Build();
    Main().AddRequestFadeVolume(GetParam().fadeTime, GetParam().target);
    Frame();
    Frame();
    EXPECT_FALSE(Main().hasFadeVolume());
    EXPECT_EQ(Main().volume()->value, GetParam().target);
    EXPECT_EQ(MusicSource(0).volume(), GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(Fades, FadeInOneStep,
                         ::testing::Values(OneStepCase{"ZeroTimeDown", 0.0f, 0.2f},
                                           OneStepCase{"ZeroTimeUp", 0.0f, 1.0f},
                                           OneStepCase{"ToTheVolumeItHas", 2.0f, 1.0f}),
                         [](const ::testing::TestParamInfo<OneStepCase>& info) {
                             return info.param.name;
                         });

TEST_F(FadeTest, ANewRequestReplacesARunningFadeFromTheVolumeReached) {
    Build();
    Main().AddRequestFadeVolume(1.0f, 0.0f);
    Frames(11);  // set up, then ten steps down
    const float reached = Main().volume()->value;
    EXPECT_LT(reached, 1.0f);
    Main().ReplaceRequestFadeVolume(0.5f, 1.0f);
    Frame();  // one more step of the old fade, then the new one is set up from there
    const float from = Main().volume()->value;
    EXPECT_LT(from, reached);
    EXPECT_EQ(Main().fadeVolume()->step, (1.0f - from) * kFrame / 0.5f);
    EXPECT_EQ(Main().fadeVolume()->value, 1.0f);
}

TEST_F(FadeTest, TwoRequestsInOneFrameServeTheLater) {
    Build();
    Main().ReplaceRequestFadeVolume(1.0f, 0.3f);
    Main().ReplaceRequestFadeVolume(0.0f, 0.6f);
    EXPECT_NO_THROW(Frame());
    EXPECT_EQ(Main().fadeVolume()->value, 0.6f);
    Frame();
    EXPECT_EQ(Main().volume()->value, 0.6f);
}

}  // namespace
