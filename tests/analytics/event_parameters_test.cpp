/*
 * Checks the list of keys and values held by EventGameLevelParameters by printing it with
 * ParameterListText, one key=value to a line, and comparing the text. The print hides whether a
 * number is an int or a float, so the tests also look into the variants for time and progress, at
 * indexes 9 and 10.
 */
#include <gtest/gtest.h>

#include <string>

#include "src/core/configs/adapters_configs.h"
#include "src/core/configs/event_game_level_parameters.h"

using Adapters::EventGameLevelParameters;
using Adapters::ParameterListText;

namespace {

TEST(EventGameLevelParameters, ConstructorKeepsTheTwelveArgumentsInOrderUnderTheirKeys) {
    const EventGameLevelParameters p(7, "name", 3, "hard", 2, true, "boss", "arcade", "win", 41, 99,
                                     1);
    EXPECT_EQ(ParameterListText(p),
              "level_number=7\nlevel_name=name\nlevel_count=3\nlevel_diff=hard\nlevel_loop=2\n"
              "level_random=True\nlevel_type=boss\ngame_mode=arcade\nresult=win\ntime=41\n"
              "progress=99\ncontinue=1");
    // Time and progress are integers in a built list.
    EXPECT_TRUE(std::holds_alternative<int>(p.Parameters[9].second));
    EXPECT_TRUE(std::holds_alternative<int>(p.Parameters[10].second));
}

TEST(EventGameLevelParameters, DefaultListHasFloatTimeAndProgress) {
    EventGameLevelParameters p;
    const auto& map = p.Dummy();
    // Dummy hands back the object's own list and not a copy, so the two addresses must match.
    EXPECT_EQ(&map, &p.Parameters);
    EXPECT_EQ(ParameterListText(p),
              "level_number=1\nlevel_name=dummy\nlevel_count=0\nlevel_diff=normal\nlevel_loop=1\n"
              "level_random=False\nlevel_type=normal\ngame_mode=classic\nresult=win\ntime=0\n"
              "progress=100\ncontinue=0");
    EXPECT_TRUE(std::holds_alternative<float>(p.Parameters[9].second));
    EXPECT_EQ(std::get<float>(p.Parameters[10].second), 100.0f);
}

TEST(EventGameLevelParameters, EveryDefaultListFromTheConfigIsNew) {
    const Adapters::AnalyticsConfig config;
    auto first = config.GetDummyParameters();
    // The first list is changed in value and in length, so a list shared between calls would show
    // below as 42 or as 11 entries.
    first[0].second = 42;
    first.pop_back();
    const auto second = config.GetDummyParameters();
    ASSERT_EQ(second.size(), 12u);
    EXPECT_EQ(std::get<int>(second[0].second), 1);
}

TEST(EventGameLevelParameters, AnEmptyTextPrintsAsNothing) {
    const EventGameLevelParameters p(1, "", 0, "", 1, false, "", "", "", 0, 0, 0);
    // 41 is the length of the first three lines with their line ends: 15 + 12 + 14.
    EXPECT_EQ(ParameterListText(p).substr(0, 41), "level_number=1\nlevel_name=\nlevel_count=0\n");
}

}  // namespace
