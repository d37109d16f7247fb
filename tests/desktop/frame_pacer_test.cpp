#include "engine/desktop/frame_pacer.h"

#include <ostream>

#include <gtest/gtest.h>

namespace engine::desktop {
namespace {

struct PaceCase {
    const char* name;
    int target;
    bool vsync;
    double frame;
    double wait;
};

// Cases print as their name in test lists and failures.
inline void PrintTo(const PaceCase& c, std::ostream* out) {
    *out << c.name;
}

class FramePacerTable : public ::testing::TestWithParam<PaceCase> {};

TEST_P(FramePacerTable, WaitsTheRestOfTheFrame) {
    const PaceCase& c = GetParam();
    EXPECT_NEAR(FramePacer::WaitSeconds(c.target, c.vsync, c.frame), c.wait, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FramePacerTable,
    ::testing::Values(PaceCase{"DefaultRateIs60", -1, false, 0.0, 1.0 / 60.0},
                      PaceCase{"ZeroRateIs60", 0, false, 0.004, 1.0 / 60.0 - 0.004},
                      PaceCase{"ThirtyFps", 30, false, 0.010, 1.0 / 30.0 - 0.010},
                      PaceCase{"SlowFrameWaitsNothing", 60, false, 0.050, 0.0},
                      // A vsync'd screen at the target rate never waits on top of the swap.
                      PaceCase{"VsyncAtTheTargetRate", 60, true, 1.0 / 60.0 - 0.0005, 0.0},
                      // A vsync that does not wait still gets a ceiling.
                      PaceCase{"VsyncThatDoesNotWait", 60, true, 0.001, 1.0 / 69.0 - 0.001},
                      PaceCase{"NegativeClockWaitsNothing", 60, false, -1.0, 0.0}),
    [](const ::testing::TestParamInfo<PaceCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine::desktop
