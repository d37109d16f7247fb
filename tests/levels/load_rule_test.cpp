/*
 * Checks the rule that turns a running level index into a position in the level list. An index
 * below the list's length answers that position directly, while later indexes are drawn at random
 * from a pool of reusable positions that is refilled once used up. The rule remembers its latest
 * draw, so the order of calls matters: repeating an index straight away gives the same answer, but
 * returning to it after another index draws again. The later tests cover failing input and levels
 * refused through PassOver, which both the direct answers and the draws must avoid.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/random.h"
#include "src/levels/random_looped_chain_game_levels_load_rule.h"
#include "tests/common/log_capture.h"

using Core::GameLevels::GameLevel;
using Services::GameLevelsLoadRule::RandomLoopedChainGameLevelsLoadRule;

namespace {

// Levels named "level<i>", reusable where the mask says.
std::vector<GameLevel> Levels(const std::vector<bool>& reusable) {
    std::vector<GameLevel> levels;
    for (std::size_t i = 0; i < reusable.size(); ++i) {
        levels.push_back({"level" + std::to_string(i), reusable[i]});
    }
    return levels;
}

class LoadRuleTest : public ::testing::Test {
protected:
    // The fixed seed makes the draws repeatable from run to run. Tests that try several seeds call
    // InitState again before building their rule.
    void SetUp() override { engine::Random::InitState(7); }
    rs_test::LogCapture log;
};

TEST_F(LoadRuleTest, FirstPassPlaysEveryLevelInListOrderWithoutTouchingThePool) {
    const auto levels = Levels({false, true, false, true, true});
    RandomLoopedChainGameLevelsLoadRule rule(levels);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rule.GetNextLevel(i), "level" + std::to_string(i));
    }
    // Asked out of order and again: still the list position, and the pool is whole.
    EXPECT_EQ(rule.GetNextLevel(2), "level2");
    EXPECT_EQ(rule.GetNextLevel(0), "level0");
    // The pool holds list positions, not names: only 1, 3 and 4 are marked reusable, and five
    // first-pass answers plus two repeats removed none of them.
    EXPECT_EQ(rule.availableIndexes(), (std::vector<std::int32_t>{1, 3, 4}));
    EXPECT_EQ(rule.loopedGameLevels(), (std::vector<std::int32_t>{1, 3, 4}));
}

TEST_F(LoadRuleTest, EachCycleDrawsEveryReusableLevelOnceThenRefills) {
    const auto levels = Levels({false, true, false, true, true});
    for (std::uint32_t seed : {0u, 1u, 2u, 3u, 99u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::Random::InitState(seed);
        RandomLoopedChainGameLevelsLoadRule rule(levels);
        for (int cycle = 0; cycle < 3; ++cycle) {
            std::vector<int> drawn;
            for (int i = 0; i < 3; ++i) {
                // The index has to grow on each call, because a repeated one would return the
                // remembered draw. It runs from 5 to 13 over the three cycles; cycle 1 with i = 2
                // asks for 10.
                drawn.push_back(rule.GetNextLevelPosition(5 + cycle * 3 + i));
            }
            std::sort(drawn.begin(), drawn.end());
            EXPECT_EQ(drawn, (std::vector<int>{1, 3, 4})) << "cycle " << cycle;
            // The pool stays empty after a cycle's last draw, so the refill happens on the next
            // draw and not at the end of this one.
            EXPECT_TRUE(rule.availableIndexes().empty());
        }
    }
}

TEST_F(LoadRuleTest, SameIndexTwiceRepeatsTheDrawAndLeavesThePool) {
    const auto levels = Levels({true, true, true, true});
    RandomLoopedChainGameLevelsLoadRule rule(levels);
    const int first = rule.GetNextLevelPosition(4);
    // This is a copy taken after one draw from four, so it holds three positions and can't follow
    // later changes in the rule.
    const auto pool = rule.availableIndexes();
    EXPECT_EQ(rule.GetNextLevelPosition(4), first);
    EXPECT_EQ(rule.GetNextLevel(4), "level" + std::to_string(first));
    EXPECT_EQ(rule.availableIndexes(), pool);
}

TEST_F(LoadRuleTest, AnIndexAskedAgainAfterAnotherIsDrawnAnew) {
    const auto levels = Levels({true, true, true});
    RandomLoopedChainGameLevelsLoadRule rule(levels);
    rule.GetNextLevelPosition(3);
    rule.GetNextLevelPosition(4);
    // Two of three positions are gone, so one is left. If the rule still remembered index 3, the
    // next call would leave that size at 1.
    const auto before = rule.availableIndexes().size();
    rule.GetNextLevelPosition(3);
    // A fresh draw takes from the pool (or refills it).
    EXPECT_NE(rule.availableIndexes().size(), before);
}

TEST_F(LoadRuleTest, OneReusableLevelAnswersEveryIndexPastTheFirstPass) {
    const auto levels = Levels({false, false, true, false});
    RandomLoopedChainGameLevelsLoadRule rule(levels);
    for (int i = 4; i < 12; ++i) {
        EXPECT_EQ(rule.GetNextLevelPosition(i), 2) << "index " << i;
    }
}

TEST_F(LoadRuleTest, IndexEqualToTheCountIsTheFirstDraw) {
    const auto levels = Levels({true, false, true});
    RandomLoopedChainGameLevelsLoadRule rule(levels);
    const int p = rule.GetNextLevelPosition(3);
    // Which of the two comes out depends on the random state, so the test accepts either reusable
    // position and checks that exactly one left the pool.
    EXPECT_TRUE(p == 0 || p == 2);
    EXPECT_EQ(rule.availableIndexes().size(), 1u);
}

TEST_F(LoadRuleTest, ARefillMayFirstDrawTheLevelThatEndedThePreviousCycle) {
    const auto levels = Levels({true, true});
    bool seen = false;
    // With two levels, indexes 2 and 3 empty the pool and index 4 refills it. One seed may well
    // draw the other level there, so seeds are tried until one repeats the last position; a rule
    // that barred such repeats would fail all 64.
    for (std::uint32_t seed = 0; seed < 64 && !seen; ++seed) {
        engine::Random::InitState(seed);
        RandomLoopedChainGameLevelsLoadRule rule(levels);
        rule.GetNextLevelPosition(2);
        const int last = rule.GetNextLevelPosition(3);
        seen = rule.GetNextLevelPosition(4) == last;
    }
    EXPECT_TRUE(seen) << "no seed drew the same level across a refill";
}

TEST_F(LoadRuleTest, NegativeIndexFailsWithItsMessage) {
    const auto levels = Levels({true});
    RandomLoopedChainGameLevelsLoadRule rule(levels);
    try {
        rule.GetNextLevel(-1);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(
            e.what(),
            "RandomLoopedChainGameLevelsLoadRule.GetNextLevel() currentIndex out of bounds!");
    }
}

TEST_F(LoadRuleTest, NoReusableLevelDrawsFromTheWholeListWithOneWarning) {
    const auto levels = Levels({false, false, false});
    RandomLoopedChainGameLevelsLoadRule rule(levels);
    for (int cycle = 0; cycle < 3; ++cycle) {
        std::set<int> drawn;
        for (int i = 0; i < 3; ++i) {
            // A set drops duplicates, so three draws can equal {0, 1, 2} only if no position came
            // up twice within the cycle.
            drawn.insert(rule.GetNextLevelPosition(3 + cycle * 3 + i));
        }
        EXPECT_EQ(drawn, (std::set<int>{0, 1, 2})) << "cycle " << cycle;
    }
    // The pool is filled three times here, yet the warning must be logged once per rule, not once
    // per refill.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_TRUE(log.Contains("no level is marked reusable"));
}

TEST_F(LoadRuleTest, AnEmptyListFailsPastTheFirstPassInsteadOfDrawingNothing) {
    const std::vector<GameLevel> levels;
    RandomLoopedChainGameLevelsLoadRule rule(levels);
    // With a length of 0, even index 0 lies past the first pass, so it reaches the draw with
    // nothing to draw from.
    EXPECT_THROW(rule.GetNextLevel(0), std::out_of_range);
}

TEST_F(LoadRuleTest, AnEntryWithoutATemplateFailsWhenChosen) {
    const std::vector<GameLevel> levels{{"", true}, {"level1", true}};
    RandomLoopedChainGameLevelsLoadRule rule(levels);
    // The bad entry at position 0 must not stop the rule from being built or from answering
    // another index; the error belongs to choosing that entry.
    EXPECT_EQ(rule.GetNextLevel(1), "level1");
    try {
        rule.GetNextLevel(0);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "GameLevel does not contain reference to LevelSchema!");
    }
}

// Refused levels are passed over: an index of the first pass that names one answers the next
// level that can be built; every other index answers what it did before.
struct PassOverCase {
    const char* name;
    std::vector<bool> reusable;
    std::vector<std::int32_t> refused;
    // A negative entry means the index is drawn, so any position that isn't refused will do.
    std::vector<int> firstPass;  // the position each index of the first pass answers
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of its raw bytes.
void PrintTo(const PassOverCase& c, std::ostream* os) {
    *os << c.name;
}

class PassOverTest : public LoadRuleTest, public ::testing::WithParamInterface<PassOverCase> {};

TEST_P(PassOverTest, AnswersTheNextLevelThatCanBeBuiltAndNeverDrawsARefusedOne) {
    const PassOverCase& c = GetParam();
    const auto levels = Levels(c.reusable);
    RandomLoopedChainGameLevelsLoadRule rule(levels);
    rule.PassOver(c.refused);
    for (std::size_t i = 0; i < c.firstPass.size(); ++i) {
        const int p = rule.GetNextLevelPosition(static_cast<int>(i));
        if (c.firstPass[i] >= 0) {
            // In TwoInARow, positions 1 and 2 are refused, so indexes 1 and 2 both move on to 3,
            // and index 3 still answers 3.
            EXPECT_EQ(p, c.firstPass[i]) << "index " << i;
        } else {
            EXPECT_EQ(std::count(c.refused.begin(), c.refused.end(), p), 0) << "index " << i;
        }
    }
    // Going up to 59 forces many refills, so a refused position that came back with a refill would
    // show up. In EveryReusableOneDrawsFromTheRest the only reusable level is refused, and the
    // draws fall back to positions 0 and 2.
    for (int index = static_cast<int>(levels.size()); index < 60; ++index) {
        const int p = rule.GetNextLevelPosition(index);
        EXPECT_EQ(std::count(c.refused.begin(), c.refused.end(), p), 0)
            << "index " << index << " drew " << p;
        EXPECT_EQ(rule.GetNextLevelPosition(index), p) << "asked again";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PassOverTest,
    ::testing::Values(
        PassOverCase{"OneInTheMiddle", {true, true, true, true}, {2}, {0, 1, 3, 3}},
        PassOverCase{"TwoInARow", {true, true, true, true, true}, {1, 2}, {0, 3, 3, 3, 4}},
        PassOverCase{"TheFirst", {true, true, true}, {0}, {1, 1, 2}},
        // Past the last level that can be built the index is drawn like one past the list.
        PassOverCase{"TheLast", {true, true, true}, {2}, {0, 1, -1}},
        PassOverCase{"AReusableOneLeavesThePool", {false, true, true}, {1}, {0, 2, 2}},
        PassOverCase{"EveryReusableOneDrawsFromTheRest", {false, true, false}, {1}, {0, 2, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadRuleTest, AListWhoseEveryLevelIsPassedOverNamesNoLevel) {
    const auto levels = Levels({true, false});
    RandomLoopedChainGameLevelsLoadRule rule(levels);
    // Refusing the level that isn't reusable as well leaves the fallback empty too. Index 0 finds
    // no later level to move on to, and index 5 goes straight to the draw, so both must throw.
    rule.PassOver({0, 1});
    EXPECT_THROW(rule.GetNextLevel(0), std::out_of_range);
    EXPECT_THROW(rule.GetNextLevel(5), std::out_of_range);
}

}  // namespace
