#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tools/levelcheck/level_check.h"

namespace {

struct Expected {
    int number;
    std::string testName;
    std::string name;   // how the line names the level
    std::string fault;  // empty for a good level
};

class LevelCheckFixture : public ::testing::TestWithParam<Expected> {
protected:
    static void SetUpTestSuite() {
        std::ostringstream out;
        results_ = levelcheck::CheckLevels(RS_LEVELS_FIXTURE_DIR, {}, out, ok_);
        output_ = out.str();
    }
    static inline std::vector<levelcheck::LevelResult> results_;
    static inline std::string output_;
    static inline bool ok_ = true;
};

TEST_P(LevelCheckFixture, NamesTheLevelAndItsFault) {
    const Expected& e = GetParam();
    ASSERT_GE(results_.size(), static_cast<std::size_t>(e.number)) << output_;
    const levelcheck::LevelResult& r = results_[static_cast<std::size_t>(e.number - 1)];
    EXPECT_EQ(r.name, e.name);
    if (e.fault.empty()) {
        EXPECT_TRUE(r.valid && r.solvable) << r.fault;
    } else {
        EXPECT_FALSE(r.valid);
        EXPECT_NE(r.fault.find(e.fault), std::string::npos) << r.fault;
        // The line the person reads carries both.
        const std::string line = std::to_string(e.number) + " \"" + e.name + "\": invalid: ";
        EXPECT_NE(output_.find(line), std::string::npos) << output_;
    }
}

INSTANTIATE_TEST_SUITE_P(
    HostileTemplates, LevelCheckFixture,
    ::testing::Values(
        Expected{1, "GoodLevel", "Good Level", ""}, Expected{2, "GoodCorner", "Good Corner", ""},
        Expected{3, "RailToAnUnlistedJoint", "Unlisted Rail",
                 "connection 1 names \"Joint 3\", which is not listed"},
        Expected{4, "FinishOfAMissingTemplate", "Missing Template",
                 "is for the shape template \"Shape Blue\", which no joint spawns"},
        Expected{5, "ParentCycle", "levels/parent_cycle.json", "id 1 is used twice"},
        Expected{6, "MissingField", "levels/missing_field.json",
                 "\"railJointOriginal\" is missing"},
        Expected{7, "RootWithoutSchema", "No Schema", "carries no LevelSchema"},
        Expected{8, "EntryWithoutTemplate", "",
                 "GameLevel does not contain reference to LevelSchema!"},
        Expected{9, "FinishJointNotUnderAFinish", "Loose Finish", "does not sit under a Finish"},
        Expected{10, "TemplateFileMissing", "levels/not_there.json", "not found"},
        Expected{11, "TwoJointsOfOneName", "Same Names", "two joints are named \"Joint 1\""},
        Expected{12, "ShapeSpawnedOnASlot", "Spawn On Slot", "spawns a shape on a finish slot"}),
    [](const ::testing::TestParamInfo<Expected>& info) { return info.param.testName; });

TEST(LevelCheckTest, AListWithABadLevelFails) {
    std::ostringstream out;
    bool ok = true;
    levelcheck::CheckLevels(RS_LEVELS_FIXTURE_DIR, {}, out, ok);
    EXPECT_FALSE(ok);
}

TEST(LevelCheckTest, AFolderThatIsNoAssetsFolderFailsWithTheReason) {
    std::ostringstream out;
    bool ok = true;
    const auto results = levelcheck::CheckLevels("/nonexistent/levels", {}, out, ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(results.empty());
    EXPECT_NE(out.str().find("is not a folder"), std::string::npos);
}

}  // namespace
