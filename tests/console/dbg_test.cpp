/*
 * Checks the coloured logging helpers and the colour tag they put around a message. Two tables
 * drive it: one pairs each logging call with the text and level that must reach the log, the other
 * pairs colours with their six hex digits. The log is captured for the length of each logging
 * test, so nothing but that one call is counted.
 */
#include "src/diagnostics/dbg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "src/diagnostics/color_tag.h"
#include "tests/common/log_capture.h"

namespace {

using engine::LogType;

// The call is stored as a function, so that overloads with and without a colour fit into the same
// table.
struct DbgCase {
    const char* name;
    std::function<void(std::string_view)> write;
    const char* expected;
    LogType type;
};

class DbgTest : public ::testing::TestWithParam<DbgCase> {};

TEST_P(DbgTest, WritesOneTaggedMessageAtItsLevel) {
    rs_test::LogCapture log;
    GetParam().write("m");
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].message, GetParam().expected);
    EXPECT_EQ(log.entries[0].type, GetParam().type);
}

// Level and colour are independent, so both are checked: LogYellow and LogWarning give the same
// text and differ only in level. A colour passed in replaces the default one and leaves the level
// as it is.
INSTANTIATE_TEST_SUITE_P(
    Levels, DbgTest,
    ::testing::Values(DbgCase{"Log", [](std::string_view m) { Dbg::Log(m); },
                              "<color=#FFFFFF>m</color>", LogType::Log},
                      DbgCase{"LogYellow", [](std::string_view m) { Dbg::LogYellow(m); },
                              "<color=#FFEB04>m</color>", LogType::Log},
                      DbgCase{"LogGreen", [](std::string_view m) { Dbg::LogGreen(m); },
                              "<color=#00FF00>m</color>", LogType::Log},
                      DbgCase{"LogCyan", [](std::string_view m) { Dbg::LogCyan(m); },
                              "<color=#00FFFF>m</color>", LogType::Log},
                      DbgCase{"LogMagenta", [](std::string_view m) { Dbg::LogMagenta(m); },
                              "<color=#FF00FF>m</color>", LogType::Log},
                      DbgCase{"LogWarning", [](std::string_view m) { Dbg::LogWarning(m); },
                              "<color=#FFEB04>m</color>", LogType::Warning},
                      DbgCase{"LogError", [](std::string_view m) { Dbg::LogError(m); },
                              "<color=#FF0000>m</color>", LogType::Error},
                      DbgCase{"LogStyled",
                              [](std::string_view m) {
                                  // The alpha of 0 has no effect: the tag carries only red, green
                                  // and blue.
                                  Dbg::Log(m, {0.0f, 0.0f, 1.0f, 0.0f});
                              },
                              "<color=#0000FF>m</color>", LogType::Log},
                      DbgCase{"WarningStyled",
                              [](std::string_view m) {
                                  Dbg::LogWarning(m, {0.0f, 0.0f, 0.0f, 1.0f});
                              },
                              "<color=#000000>m</color>", LogType::Warning},
                      DbgCase{"ErrorStyled",
                              [](std::string_view m) {
                                  Dbg::LogError(m, {1.0f, 1.0f, 1.0f, 1.0f});
                              },
                              "<color=#FFFFFF>m</color>", LogType::Error}),
    [](const ::testing::TestParamInfo<DbgCase>& info) { return std::string(info.param.name); });

struct DigitsCase {
    const char* name;
    engine::Color color;
    const char* digits;
};

class ColorDigitsTest : public ::testing::TestWithParam<DigitsCase> {};

// Each channel is limited to 0..1 before it is scaled by 255; without that, 2.0 would give 510,
// which does not fit into two digits.
TEST_P(ColorDigitsTest, ClampsScalesAndRoundsHalvesToEven) {
    EXPECT_EQ(diagnostics::ColorTag(GetParam().color),
              std::string("<color=#") + GetParam().digits + ">");
}

// The halves case tells the rounding modes apart. Its channels scale to 127.5, 2.5 and 3.5 and
// must give 128, 2 and 4; rounding halves up would turn the 2 into 3, and cutting off would give
// 127, 2 and 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorDigitsTest,
    ::testing::Values(
        DigitsCase{"OutOfRangeIsClamped", {2.0f, -1.0f, 1.5f, 1.0f}, "FF00FF"},
        DigitsCase{"YellowScales", {1.0f, 0.92156863f, 0.015686275f, 1.0f}, "FFEB04"},
        // 0.5 x 255 = 127.5 rounds to the even 128; 2.5 / 255 x 255 to 2.
        DigitsCase{"HalvesRoundToEven", {0.5f, 2.5f / 255.0f, 3.5f / 255.0f, 1.0f}, "800204"},
        DigitsCase{"Black", {0.0f, 0.0f, 0.0f, 0.0f}, "000000"}),
    [](const ::testing::TestParamInfo<DigitsCase>& info) { return std::string(info.param.name); });

}  // namespace
