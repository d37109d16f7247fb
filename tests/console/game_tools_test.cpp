/*
 * Checks small geometry, layer mask, range and enum helpers against values worked out by hand.
 * Tables cover the curve and mask cases, and single tests cover the rest, with weight on
 * degenerate input such as coincident points, negative counts and reversed bounds. The enum
 * helpers depend on a list of values that has to be specialised for each enum, which is done here
 * for a small test enum.
 */
#include "src/diagnostics/game_tools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

namespace {

enum class Fruit { Pear = 3, Apple = -2, Plum = 7 };

}  // namespace

// A specialisation has to stand in a namespace that encloses the template, so the unnamed
// namespace is closed around it. It also has to come before the first use of the enum bounds
// below.
template <>
struct EnumValues<Fruit> {
    // The smallest value is in the middle, so taking the first entry as the minimum would fail.
    static constexpr std::array values{Fruit::Pear, Fruit::Apple, Fruit::Plum};
};

namespace {

const glm::vec3 kP0{0.0f, 0.0f, 0.0f};
const glm::vec3 kP1{1.0f, 2.0f, 0.0f};
const glm::vec3 kP2{2.0f, 0.0f, 0.0f};

struct CurveCase {
    const char* name;
    int numPoints;
    std::size_t expectedPoints;
};

class BezierCurveTest : public ::testing::TestWithParam<CurveCase> {};

// Counts of 2 and -3 both fall back to the same minimum of 5 points, while 10 gives 11. The ends
// are compared exactly, so the curve must reach the outer control points without rounding error.
TEST_P(BezierCurveTest, YieldsAtLeastFiveSegmentsEndsFromP0ToP2) {
    std::vector<glm::vec3> points;
    GameTools::QuadraticBezierCurve(kP0, kP1, kP2, GetParam().numPoints, points);
    ASSERT_EQ(points.size(), GetParam().expectedPoints);
    EXPECT_EQ(points.front(), kP0);
    EXPECT_EQ(points.back(), kP2);
}

INSTANTIATE_TEST_SUITE_P(Cases, BezierCurveTest,
                         ::testing::Values(CurveCase{"FewPointsGiveFiveSegments", 2, 5},
                                           CurveCase{"TenPointsGiveTenSegments", 10, 11},
                                           CurveCase{"NegativeGivesFiveSegments", -3, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameToolsTest, BezierPointClampsTAndFollowsTheFormula) {
    EXPECT_EQ(GameTools::QuadraticBezierCurvePoint(kP0, kP1, kP2, -1.0f), kP0);
    EXPECT_EQ(GameTools::QuadraticBezierCurvePoint(kP0, kP1, kP2, 2.0f), kP2);
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25: x = 0.5 x 1 + 0.25 x 2 = 1 and y = 0.5 x 2 =
    // 1. The curve passes below the middle control point.
    const glm::vec3 middle = GameTools::QuadraticBezierCurvePoint(kP0, kP1, kP2, 0.5f);
    EXPECT_FLOAT_EQ(middle.x, 1.0f);
    EXPECT_FLOAT_EQ(middle.y, 1.0f);
}

struct MaskCase {
    const char* name;
    std::int32_t mask;
    int index;
};

class LayerIndexTest : public ::testing::TestWithParam<MaskCase> {};

// An empty mask, a negative one and the first bit all give 0, so a caller that must tell them
// apart has to check the mask itself. With several bits set, as in 12 = 8 + 4, the higher one
// decides.
TEST_P(LayerIndexTest, IsTheIndexOfTheHighestBit) {
    EXPECT_EQ(GameTools::GetLayerIndexFromLayerMask(GetParam().mask), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerIndexTest,
                         ::testing::Values(MaskCase{"EmptyMask", 0, 0}, MaskCase{"FirstBit", 1, 0},
                                           MaskCase{"FourthBit", 8, 3},
                                           MaskCase{"TwoBitsGiveTheHigher", 12, 3},
                                           MaskCase{"NegativeMask", -5, 0},
                                           MaskCase{"Bit30", 1 << 30, 30},
                                           // Through a float: just below 2^25 reads as 2^25.
                                           MaskCase{"JustBelowBit25RoundsUp", (1 << 25) - 1, 25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameToolsTest, RangeKeepsMaxAtLeastMin) {
    const GameTools::Range range(5.0f, 2.0f);
    EXPECT_FLOAT_EQ(range.max, 5.0f);
    EXPECT_FLOAT_EQ(range.Length(), 0.0f);
    EXPECT_FLOAT_EQ(GameTools::Range(1.0f, 4.0f).Length(), 3.0f);
}

TEST(GameToolsTest, IsInRangeComparesSquaredDistance) {
    float sqr = 0.0f;
    EXPECT_TRUE(GameTools::IsInRange({0, 0, 0}, {3, 4, 0}, 5.0f, sqr));
    EXPECT_FLOAT_EQ(sqr, 25.0f);
    EXPECT_FALSE(GameTools::IsInRange({0, 0, 0}, {3, 4, 0}, 4.9f));
}

// The offset is measured back from the target, so a negative one lands behind it: 10 - 2 = 8 and
// 10 + 2 = 12.
TEST(GameToolsTest, OffsetPositionStopsShortOfTheTarget) {
    const glm::vec3 p = GameTools::GetOffsetPosition({0, 0, 0}, {10, 0, 0}, 2.0f);
    EXPECT_FLOAT_EQ(p.x, 8.0f);
    const glm::vec3 beyond = GameTools::GetOffsetPosition({0, 0, 0}, {10, 0, 0}, -2.0f);
    EXPECT_FLOAT_EQ(beyond.x, 12.0f);
}

// No direction can be normalised here without dividing by zero. The two look-at points differ only
// in height, which counts as coincident because height is ignored.
TEST(GameToolsTest, CoincidentPointsGiveTheSourceAndTheIdentity) {
    const glm::vec3 p = GameTools::GetOffsetPosition({1, 2, 3}, {1, 2, 3}, 1.0f);
    EXPECT_EQ(p, glm::vec3(1, 2, 3));
    const glm::quat q = GameTools::LookAtTarget({1, 5, 3}, {1, 2, 3});
    EXPECT_FALSE(std::isnan(q.w));
    EXPECT_FLOAT_EQ(q.w, 1.0f);
}

// The target lies towards -x and 7 higher, yet forward is +x and level, and up stays upright.
TEST(GameToolsTest, LookAtTargetPointsForwardAwayFromTheTargetHorizontally) {
    const glm::quat q = GameTools::LookAtTarget({0, 0, 0}, {-3, 7, 0});
    const glm::vec3 forward = q * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
    const glm::vec3 up = q * glm::vec3(0, 1, 0);
    EXPECT_NEAR(up.y, 1.0f, 1e-5f);
}

TEST(GameToolsTest, EnumBoundsComeFromTheDeclaredValues) {
    EXPECT_EQ(GameTools::GetMinIndexOfEnum<Fruit>(), -2);
    EXPECT_EQ(GameTools::GetMaxIndexOfEnum<Fruit>(), 7);
}

}  // namespace
