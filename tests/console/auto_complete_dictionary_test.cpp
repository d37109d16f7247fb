/*
 * Checks how a sorted dictionary answers for text that may not be a key. The lookup used for
 * completion falls back to the last key when the text sorts after all keys, while the two bound
 * methods throw when there is no key on their side. Three fixed keys serve the tests, apart from
 * the one on an empty dictionary.
 */
#include "src/console/auto_complete_dictionary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Dictionary = console::AutoCompleteDictionary<std::string>;

class AutoCompleteTest : public ::testing::Test {
protected:
    Dictionary names{
        {"console.clr", "console.clr"}, {"console.list", "console.list"}, {"quit", "quit"}};
};

struct LookupCase {
    const char* name;
    const char* text;
    const char* expected;
};

class AutoCompleteLookupTest : public AutoCompleteTest,
                               public ::testing::WithParamInterface<LookupCase> {};

TEST_P(AutoCompleteLookupTest, AnswersTheLeastKeyAtOrAfterTheText) {
    EXPECT_EQ(names.AutoCompleteLookup(GetParam().text), GetParam().expected);
}

// "console.m" sorts after "console.list" because m follows l, so the next key is "quit".
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoCompleteLookupTest,
    ::testing::Values(LookupCase{"PrefixGivesTheFirstKey", "con", "console.clr"},
                      LookupCase{"ExactKey", "console.list", "console.list"},
                      LookupCase{"BetweenKeysGivesTheNext", "console.m", "quit"},
                      LookupCase{"PastTheLastGivesTheLast", "zzz", "quit"},
                      LookupCase{"EmptyGivesTheFirstKey", "", "console.clr"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutoCompleteTest, BoundsAreTheNeighboursOfTheText) {
    // LowerBound gives the greatest key not after the text, UpperBound the least key not before
    // it. An exact key is its own bound on both sides.
    EXPECT_EQ(names.LowerBound("console.m"), "console.list");
    EXPECT_EQ(names.UpperBound("console.m"), "quit");
    EXPECT_EQ(names.LowerBound("quit"), "quit");
    EXPECT_EQ(names.UpperBound("quit"), "quit");
}

TEST_F(AutoCompleteTest, BoundsOutsideTheKeysAreErrors) {
    EXPECT_THROW(names.LowerBound("a"), std::out_of_range);
    EXPECT_THROW(names.UpperBound("zzz"), std::out_of_range);
}

TEST(AutoCompleteEmpty, LookupInAnEmptyDictionaryIsAnError) {
    const Dictionary empty;
    EXPECT_THROW(empty.AutoCompleteLookup("a"), std::out_of_range);
}

}  // namespace
