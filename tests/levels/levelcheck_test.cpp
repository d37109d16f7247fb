/*
 * Tests the level checker both by whole runs over an assets folder and by its single rules. A run
 * hands a folder and options to CheckLevels, which returns the levels' results, writes a line for
 * each level to a stream and sets a flag for the list as a whole; the tests compare all three. The
 * rules for the exit code and for smoothness are also fed results made up in memory, without
 * reading levels. The fixture folder is used as it stands for the good and faulty levels, while
 * RisingList copies it and writes a new level list to test how neighbouring levels compare.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "src/levels/level_difficulty.h"
#include "tests/common/temp_dir.h"
#include "tools/levelcheck/level_check.h"

namespace {

struct Expected {
    // Position in the fixture's level list, counted from 1 as in the checker's output; the result
    // sits at number - 1.
    int number;
    std::string testName;
    std::string name;   // how the line names the level
    std::string fault;  // empty for a good level
};

class LevelCheckFixture : public ::testing::TestWithParam<Expected> {
protected:
    // GoogleTest calls this once before the first case, so the whole folder is checked a single
    // time. The results are static for that reason, and the cases must only read them.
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
    // Stops the case before the index below could run past the results, and shows the output that
    // explains a short list.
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
        // For level 5 the text looked for is: 5 "levels/parent_cycle.json": invalid: followed by
        // the fault. A level that does not load is named by its file, as it has no name to show.
        EXPECT_NE(output_.find(line), std::string::npos) << output_;
    }
}

// The numbers follow the order of the fixture's level list, so a level put in there shifts the
// ones after it, here and in the loading tests. Levels 11 and 12 are invalid to the checker
// although the game builds them, at indices 10 and 11 of the loading tests.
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
        Expected{12, "ShapeSpawnedOnASlot", "Spawn On Slot", "spawns a shape on a finish slot"},
        Expected{13, "ShapeWithoutASlotOfItsOwn", "Shape Without Slot",
                 "the shape template \"Shape Red\" spawns 1 shape but has 0 finish slots, so a "
                 "shape has no slot of its own"},
        Expected{14, "ShapeWithoutItsCollider", "Shape Without Collider",
                 "the shape template \"Shape Red\" has no collider on its own object"},
        Expected{15, "NineIndependentRails", "Nine Rails", ""}),
    [](const ::testing::TestParamInfo<Expected>& info) { return info.param.testName; });

TEST(LevelCheckTest, AListWithABadLevelFails) {
    std::ostringstream out;
    // Starts as the opposite of what is expected, so the test fails if the check leaves the flag
    // alone.
    bool ok = true;
    levelcheck::CheckLevels(RS_LEVELS_FIXTURE_DIR, {}, out, ok);
    EXPECT_FALSE(ok);
}

TEST(LevelCheckTest, AFolderThatIsNoAssetsFolderFailsWithTheReason) {
    std::ostringstream out;
    bool ok = true;
    const auto results = levelcheck::CheckLevels("/nonexistent/levels", {}, out, ok);
    EXPECT_FALSE(ok);
    // When the folder cannot be used there are no levels to report on: the reason stands in the
    // output alone and the results stay empty.
    EXPECT_TRUE(results.empty());
    EXPECT_NE(out.str().find("is not a folder"), std::string::npos);
}

// The line of level `number` in the checker's output.
std::string LineOf(const std::string& output, int number) {
    // The quote belongs to the search text: without it the search for level 1 would also accept
    // the lines of levels 15 and 16.
    const std::string start = std::to_string(number) + " \"";
    for (std::size_t at = 0; at < output.size();) {
        // A last line without a line break gives npos here. The substr below then takes the rest
        // of the text, and `at` moves to the end, which finishes the loop.
        const std::size_t end = output.find('\n', at);
        const std::string line = output.substr(at, end - at);
        if (line.rfind(start, 0) == 0) {
            return line;
        }
        at = end == std::string::npos ? output.size() : end + 1;
    }
    // No such line gives an empty string, so a comparison with the expected line fails and prints
    // that line.
    return {};
}

// Nine one-move rails are solved; twenty-five outgrow what the solver holds, and the line says
// so instead of calling the level unsolvable.
TEST(LevelCheckTest, ALevelBeyondTheSolverIsTooLargeNeverUnsolvable) {
    std::ostringstream out;
    bool ok = true;
    const auto results = levelcheck::CheckLevels(RS_LEVELS_FIXTURE_DIR, {}, out, ok);
    // Level 16 is read by index further down, so the list must hold at least sixteen results.
    ASSERT_GE(results.size(), 16u) << out.str();
    EXPECT_EQ(LineOf(out.str(), 15),
              "15 \"Nine Rails\": joints 18, shapes 9, solvable yes, fewest moves 9, dead 0 %, "
              "random median 9, difficulty 0.95");
    // Too large is a third answer beside solvable and unsolvable: the level is valid and not shown
    // to be solvable, and only `tooLarge` tells it from an unsolvable one.
    const levelcheck::LevelResult& large = results[15];
    EXPECT_TRUE(large.valid);
    EXPECT_FALSE(large.solvable);
    EXPECT_TRUE(large.tooLarge);
    EXPECT_EQ(LineOf(out.str(), 16),
              "16 \"Twenty-Five Rails\": joints 50, shapes 25, too large for the solver: 25 "
              "shapes, at most 20");
}

TEST(LevelCheckTest, TheExitCodeTellsALevelTooLargeForTheSolverFromAFailedOne) {
    levelcheck::LevelResult passed;
    passed.valid = passed.solvable = true;
    levelcheck::LevelResult large;
    large.valid = large.tooLarge = true;
    // Left as constructed: the case counts on a new result being neither valid nor solvable. The
    // unsolvable one below therefore sets only `valid`.
    levelcheck::LevelResult invalid;
    levelcheck::LevelResult unsolvable;
    unsolvable.valid = true;
    // Solvable in itself, but with a broken list rule, which must be enough to fail the list.
    levelcheck::LevelResult falling = passed;
    falling.risingFault = "breaks --rising";
    struct Case {
        const char* name;
        std::vector<levelcheck::LevelResult> results;
        int code;
    };
    // A failure outweighs a level that is too large, whichever of the two comes first: the list
    // has one case in each order. The code for too large is left for lists where nothing else is
    // wrong.
    const Case cases[] = {
        {"AllPassed", {passed, passed}, levelcheck::kExitPassed},
        {"OneTooLarge", {passed, large}, levelcheck::kExitTooLarge},
        {"TooLargeAndInvalid", {large, invalid}, levelcheck::kExitFailed},
        {"Unsolvable", {unsolvable, large}, levelcheck::kExitFailed},
        {"BreaksRising", {passed, falling}, levelcheck::kExitFailed},
        {"NoListRead", {}, levelcheck::kExitFailed},
    };
    for (const Case& c : cases) {
        // An empty list has to start as not ok, since the loop over no results would leave a true
        // flag standing and NoListRead would look like a pass.
        bool ok = !c.results.empty();
        for (const auto& r : c.results) {
            ok = ok && r.passed();
        }
        EXPECT_EQ(levelcheck::ExitCode(c.results, ok), c.code) << c.name;
    }
}

// The fixture's assets with a level list of copies of its good levels, each under its own name.
class RisingList {
public:
    // Takes file names from the fixture's levels folder without their ending. The same name may be
    // given more than once, because each entry becomes a file of its own. The fixture itself is
    // only read.
    explicit RisingList(const std::vector<std::string>& levels) {
        std::filesystem::copy(RS_LEVELS_FIXTURE_DIR, dir.path() / "assets",
                              std::filesystem::copy_options::recursive);
        std::string list;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const std::string file = "levels/rising_" + std::to_string(i) + ".json";
            std::string text = rs_test::TempDir::Read(std::filesystem::path(RS_LEVELS_FIXTURE_DIR) /
                                                      ("levels/" + levels[i] + ".json"));
            // The search text is 9 characters long, so name + 9 is the first character of the
            // value and the next quote closes it. The number goes in before that quote: the second
            // entry, "good_level", becomes "Good Level 2" in levels/rising_1.json. This needs the
            // first "name" in the file to be the level's own, written with exactly this spacing.
            const std::size_t name = text.find("\"name\": \"");
            text.insert(text.find('"', name + 9), " " + std::to_string(i + 1));
            rs_test::TempDir::Write(dir.path() / "assets" / file, text);
            list += std::string(list.empty() ? "" : ",") + "{\"levelSchema\": \"" + file + "\"}";
        }
        // The new catalog lists only the copies, in the order of the argument, so entry i is level
        // i + 1 in the output.
        rs_test::TempDir::Write(
            dir.path() / "assets/configs/game.catalog.json",
            R"({"type": "GameConfigsCatalog", "name": "Rising", "selected": true,
                                    "configs": {"gameConfig": {"type": "GameConfig"},
                                    "gameLevelsConfig": {"type": "GameLevelsConfig",
                                    "gameLevels": [)" +
                list + "]}}}");
    }
    std::filesystem::path assets() const { return dir.path() / "assets"; }

private:
    rs_test::TempDir dir;
};

// With --rising each level is held to the level just before it in the list, and the line says
// which rule it breaks while it still reports the level solvable.
TEST(LevelCheckTest, RisingComparesWithThePreviousLevelAndNamesTheRule) {
    // The order gives one case of each kind: level 2 needs fewer moves than level 1 and breaks the
    // rule, level 3 equals level 2 and passes, and level 4 rises again.
    const RisingList list({"good_corner", "good_level", "good_level", "good_corner"});
    std::ostringstream out;
    bool ok = true;
    levelcheck::Options options;
    options.rising = true;
    const auto results = levelcheck::CheckLevels(list.assets(), options, out, ok);
    ASSERT_EQ(results.size(), 4u) << out.str();
    ASSERT_TRUE(results[0].solvable && results[1].solvable) << out.str();
    // The test means something only while the corner level needs more moves than the good level.
    // If the fixture changes that, it stops here and not at a puzzling line below.
    ASSERT_LT(results[1].fewestMoves, results[0].fewestMoves) << out.str();
    const std::string corner = std::to_string(results[0].fewestMoves);
    EXPECT_EQ(LineOf(out.str(), 2),
              "2 \"Good Level 2\": joints 2, shapes 1, solvable yes, fewest moves 1, dead 0 %, "
              "random median 1, difficulty 0.00: breaks "
              "--rising: fewer moves than level 1 \"Good Corner 1\" before it (" +
                  corner + ")");
    // Held to level 2, not to level 1 before the failed one.
    EXPECT_EQ(LineOf(out.str(), 3),
              "3 \"Good Level 3\": joints 2, shapes 1, solvable yes, fewest moves 1, dead 0 %, "
              "random median 1, difficulty 0.00");
    EXPECT_TRUE(results[2].passed());
    EXPECT_TRUE(results[3].passed());
    // One broken level fails the whole list, even though all four are solvable.
    EXPECT_FALSE(ok);
    EXPECT_EQ(levelcheck::ExitCode(results, ok), levelcheck::kExitFailed);
}

// Made-up measures of a level list: what --smooth says of each level.
struct Measured {
    long long median;  // the random player's median moves; -1: not measured
    double dead;       // share of dead positions
};

struct SmoothCase {
    const char* name;
    std::vector<Measured> levels;
    // The levels (1-based) that break the rule, each with the words its verdict starts with.
    std::vector<std::pair<int, std::string>> broken;
};

void PrintTo(const SmoothCase& c, std::ostream* os) {
    *os << c.name;
}

class SmoothRule : public ::testing::TestWithParam<SmoothCase> {};

// Goes through the list as a checker would: each level is judged against the results before it and
// then joins them. A level that broke the rule joins too, which is why the level after a spike can
// be measured against the spike.
TEST_P(SmoothRule, CatchesSpikesAndLongButEasyLevels) {
    const SmoothCase& c = GetParam();
    std::vector<levelcheck::LevelResult> results;
    std::vector<std::pair<int, std::string>> broken;
    for (const Measured& m : c.levels) {
        levelcheck::LevelResult r;
        r.number = static_cast<int>(results.size()) + 1;
        r.name = "L" + std::to_string(r.number);
        // Set for the unmeasured level as well, so that its median of -1 is all that marks it.
        r.valid = r.solvable = true;
        r.fewestMoves = r.number;  // rising all along: only the difficulty differs
        r.randomMedianMoves = m.median;
        r.deadShare = m.dead;
        // The figures in the cases fit the base-ten logarithm of the median plus the dead share:
        // 3000 moves give 3.48, and 100 moves with 0.6 dead give 2 + 0.6 = 2.60.
        r.difficulty = Core::GameLevels::DifficultyFigure(m.median, m.dead);
        // Has to come before the push_back below, so that `results` holds only earlier levels and
        // none is compared with itself.
        r.smoothFault = levelcheck::SmoothFault(results, r);
        // Makes sure the rule on fewest moves stays silent, so that what a case reports comes from
        // the difficulty alone.
        EXPECT_EQ(levelcheck::RisingFault(results, r), "");
        if (!r.smoothFault.empty()) {
            broken.emplace_back(r.number, r.smoothFault);
        }
        results.push_back(r);
    }
    // Equal counts are required first, so the loop below cannot index past the expected entries.
    ASSERT_EQ(broken.size(), c.broken.size()) << (broken.empty() ? "" : broken[0].second);
    for (std::size_t i = 0; i < broken.size(); ++i) {
        EXPECT_EQ(broken[i].first, c.broken[i].first) << broken[i].second;
        // Compares only the beginning, so a case may leave out the end of a verdict, such as the
        // name and figure of the level it was held to.
        EXPECT_EQ(broken[i].second.rfind(c.broken[i].second, 0), 0u) << broken[i].second;
    }
}

// A rise is held to the last measured level before, a fall to the hardest one before. In the first
// case the step from 1 to 6 moves is a rise of 0.78, which passes because both levels are easy;
// the later steps, such as 1.48 to 1.88, stay under 0.50.
INSTANTIATE_TEST_SUITE_P(
    Lists, SmoothRule,
    ::testing::Values(
        SmoothCase{"AGentleRisePasses", {{1, 0}, {6, 0}, {14, 0}, {30, 0}, {60, 0.1}}, {}},
        // A median of 8 after one of 1 is a rise of 0.9, but both are easy.
        SmoothCase{"TheFirstEasyLevelsMayFollowAny", {{1, 0}, {8, 0}, {5, 0}}, {}},
        // 20 moves, then 3,000: the spike, and the level after it falls far below it.
        SmoothCase{"ASpikeFailsAndSoDoesTheDropAfterIt",
                   {{10, 0}, {20, 0}, {3000, 0}, {40, 0}},
                   {{3,
                     "breaks --smooth: difficulty 3.48 rises more than 0.50 above level 2 "
                     "\"L2\" just before it (1.30)"},
                    {4,
                     "breaks --smooth: difficulty 1.60 falls more than 0.35 below level 3 "
                     "\"L3\" before it (3.48)"}}},
        // The longest level of the list, yet a random player wins it in 12 moves.
        SmoothCase{"ALongButEasyLevelFails",
                   {{20, 0}, {40, 0.1}, {100, 0.1}, {12, 0}},
                   {{4, "breaks --smooth: difficulty 1.08 falls more than 0.35 below level 3"}}},
        // Each step down is small; the fourth is too far below the first.
        SmoothCase{"ASlowSlideDownFailsAgainstTheHardestBefore",
                   {{100, 0}, {80, 0}, {60, 0}, {40, 0}},
                   {{4, "breaks --smooth: difficulty 1.60 falls more than 0.35 below level 1"}}},
        // The same median with most of the positions dead is the harder level.
        SmoothCase{"DeadPositionsRaiseTheFigure",
                   {{100, 0}, {100, 0.6}},
                   {{2, "breaks --smooth: difficulty 2.60 rises more than 0.50"}}},
        // A level too large to measure is held to nothing; the next is held to the one before.
        SmoothCase{"AnUnmeasuredLevelIsPassedOver",
                   {{20, 0}, {-1, 0}, {40, 0}, {4000, 0}},
                   {{4, "breaks --smooth: difficulty 3.60 rises more than 0.50 above level 3"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelCheckTest, SmoothIsHeldByAListOfEasyLevelsAndEachLineShowsTheFigure) {
    // The two corner levels in a row are equal in moves and difficulty, which neither rule counts
    // as a break.
    const RisingList list({"good_level", "good_corner", "good_corner"});
    std::ostringstream out;
    // Starts false here, because a pass is expected and the check itself must set the flag.
    bool ok = false;
    levelcheck::Options options;
    options.rising = options.smooth = true;
    const auto results = levelcheck::CheckLevels(list.assets(), options, out, ok);
    ASSERT_EQ(results.size(), 3u) << out.str();
    EXPECT_TRUE(ok) << out.str();
    EXPECT_EQ(LineOf(out.str(), 1),
              "1 \"Good Level 1\": joints 2, shapes 1, solvable yes, fewest moves 1, dead 0 %, "
              "random median 1, difficulty 0.00");
}

}  // namespace
