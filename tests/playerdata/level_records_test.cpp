/*
 * Checks how a win is rated in stars and how the best result of each level is kept in the
 * preferences. StarsFor is tested as a plain function over a table. LevelRecords is driven through
 * Keep, Of and Check, and the effect is read back both through Of and as the JSON text under the
 * key "levelRecords". The preferences are reached through static calls and so shared between
 * tests, which is why the store tests use a fixture that switches them to memory on both sides of
 * each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/preferences.h"
#include "src/playerdata/level_records.h"
#include "tests/common/case_name.h"
#include "tests/common/log_capture.h"

namespace {

using Core::PlayerData::LevelRecord;
using Core::PlayerData::LevelRecords;
using Core::PlayerData::StarsFor;

struct StarsCase {
    const char* name;
    int moves;
    int fewest;
    int stars;
};

class StarsForAWin : public ::testing::TestWithParam<StarsCase> {};

TEST_P(StarsForAWin, ThreeAtTheFewestTwoUpToTwoMoreOneBeyond) {
    const StarsCase& c = GetParam();
    EXPECT_EQ(StarsFor(c.moves, c.fewest), c.stars);
}

// With a fewest of 4, 4 moves give 3 stars, 5 and 6 give 2, and 7 or 40 give 1. The margin is a
// fixed two moves, not a ratio: in a one-move level 2 moves give 2 stars and 4 give 1. In the last
// case fewest + 2 does not fit in an int, so a comparison built on that sum would overflow, while
// moves - fewest is just 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, StarsForAWin,
    ::testing::Values(StarsCase{"AtTheFewest", 4, 4, 3}, StarsCase{"OneMore", 5, 4, 2},
                      StarsCase{"TwoMore", 6, 4, 2}, StarsCase{"ThreeMore", 7, 4, 1},
                      StarsCase{"FarMore", 40, 4, 1}, StarsCase{"OneMoveLevelInTwo", 2, 1, 2},
                      StarsCase{"OneMoveLevelInFour", 4, 1, 1},
                      StarsCase{"FewestUnknown", 30, -1, 3},
                      StarsCase{"FewerThanTheFewest", 3, 4, 3},
                      StarsCase{"FewestNearTheLargestInt", 2147483647, 2147483646, 2}),
    [](const auto& info) { return rs_test::CaseName(info.param.name, info.index); });

class LevelRecordsStore : public ::testing::Test {
protected:
    // The first expectation below, that "Corner" was never won, holds only if no earlier test left
    // a record behind.
    LevelRecordsStore() { engine::Preferences::UseMemory(); }
    ~LevelRecordsStore() override { engine::Preferences::UseMemory(); }
};

TEST_F(LevelRecordsStore, KeepsTheMostStarsAndTheFewestMovesOfEveryWin) {
    EXPECT_EQ(LevelRecords::Of("Corner"), (LevelRecord{0, 0})) << "never won";
    EXPECT_EQ(LevelRecords::Keep("Corner", 1, 9), (LevelRecord{1, 9}));
    EXPECT_EQ(LevelRecords::Keep("Corner", 3, 4), (LevelRecord{3, 4}));
    // Keep returns the record as it stands after the call, not the win passed in: 2 stars in 6
    // moves after {3, 4} still gives {3, 4}.
    EXPECT_EQ(LevelRecords::Keep("Corner", 2, 6), (LevelRecord{3, 4}))
        << "a worse win changes nothing";
    EXPECT_EQ(LevelRecords::Keep("First Move", 3, 1), (LevelRecord{3, 1}));
    // Compared as text, so key order matters: "moves" comes before "stars" although LevelRecord
    // lists the stars first.
    EXPECT_EQ(engine::Preferences::GetString("levelRecords"),
              R"({"Corner":{"moves":4,"stars":3},"First Move":{"moves":1,"stars":3}})");
    EXPECT_FALSE(engine::Preferences::HasKey("playerData")) << "the player record is not touched";
}

struct BadStoreCase {
    const char* name;
    const char* stored;
    const char* why;        // part of the warning
    const char* remaining;  // what is written back
};

class LevelRecordsBadStore : public LevelRecordsStore,
                             public ::testing::WithParamInterface<BadStoreCase> {};

TEST_P(LevelRecordsBadStore, KeepsTheTextAsideAndTheReadableRecords) {
    const BadStoreCase& c = GetParam();
    engine::Preferences::SetString("levelRecords", c.stored);
    rs_test::LogCapture log;
    LevelRecords::Check();
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_TRUE(log.Contains(c.why)) << (log.entries.empty() ? "" : log.entries[0].message);
    EXPECT_EQ(engine::Preferences::GetString("levelRecords.corrupt"), c.stored);
    EXPECT_EQ(engine::Preferences::GetString("levelRecords"), c.remaining);

    // The first Check has already written readable text back, so the second finds nothing to
    // report. The capture still holds the first warning, hence 1 and not 0.
    LevelRecords::Check();
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1) << "said once";
}

// The first two texts are unusable as a whole and leave an empty object. In the third only
// "Corner" is dropped, since 4 stars are more than a win can earn, and "Twins" survives with its
// members rewritten in key order.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelRecordsBadStore,
    ::testing::Values(BadStoreCase{"NotJson", "{\"Corner\":", "it is not JSON", "{}"},
                      BadStoreCase{"NotAnObject", "[1,2]", "it is not a JSON object", "{}"},
                      BadStoreCase{
                          "StarsOutOfRange",
                          R"({"Corner":{"stars":4,"moves":2},"Twins":{"stars":2,"moves":7}})",
                          "not a record: \"Corner\"", R"({"Twins":{"moves":7,"stars":2}})"},
                      BadStoreCase{"MovesAsText", R"({"Corner":{"stars":2,"moves":"7"}})",
                                   "not a record: \"Corner\"", "{}"}),
    [](const auto& info) { return rs_test::CaseName(info.param.name, info.index); });

TEST_F(LevelRecordsStore, AGoodStoreIsLeftAsItIs) {
    engine::Preferences::SetString("levelRecords", R"({"Corner":{"stars":2,"moves":5}})");
    rs_test::LogCapture log;
    LevelRecords::Check();
    EXPECT_EQ(log.entries.size(), 0u);
    EXPECT_FALSE(engine::Preferences::HasKey("levelRecords.corrupt"));
    EXPECT_EQ(LevelRecords::Of("Corner"), (LevelRecord{2, 5}));
}

}  // namespace
