/*
 * Checks how matchers are built, merged, compared, printed and applied to entities. Two
 * parameterised suites feed table rows through ToString and Matches, while plain tests cover
 * equality, hashing, merging and chaining. Expected orders follow the numeric component indices
 * (Position 0, Name 1, Health 2, Frozen 3, Hidden 4), not the order in which a test lists them.
 * matcherOf gives an all-of matcher that already carries component names; a matcher made directly
 * from indices has none until componentNames is called.
 */
#include <gtest/gtest.h>

#include <string>

#include "ecs/exception.h"
#include "test_context.h"

namespace ecs::test {
namespace {

struct PrintCase {
    const char* name;
    Matcher matcher;
    // When false, componentNames is not called and the expected text holds bare indices: Health
    // and Position print as "0, 2".
    bool named;
    std::string text;
};

class MatcherPrintTest : public ::testing::TestWithParam<PrintCase> {};

TEST_P(MatcherPrintTest, PrintsItsSetsByComponentName) {
    // The matcher is handed a pointer to this name list, so the list is static and outlives each
    // m.
    static const ContextInfo info = testInfo();
    // The names are set on a copy, which leaves the suite's const parameter as it was.
    Matcher m = GetParam().matcher;
    if (GetParam().named) {
        m.componentNames(&info.componentNames);
    }
    EXPECT_EQ(m.ToString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MatcherPrintTest,
    ::testing::Values(
        PrintCase{"AllOfOne", Matcher::AllOf({C::Frozen}), true, "AllOf(Frozen)"},
        PrintCase{"AllOfAndNoneOf", Matcher::AllOf({C::Health, C::Position}).NoneOf({C::Hidden}),
                  true, "AllOf(Position, Health).NoneOf(Hidden)"},
        PrintCase{"AnyOfOnly", Matcher().AnyOf({C::Name, C::Health}), true, "AnyOf(Name, Health)"},
        PrintCase{"AllThreeSets",
                  Matcher::AllOf({C::Position}).AnyOf({C::Name, C::Health}).NoneOf({C::Frozen}),
                  true, "AllOf(Position).AnyOf(Name, Health).NoneOf(Frozen)"},
        PrintCase{"UnnamedPrintsIndices", Matcher::AllOf({C::Health, C::Position}), false,
                  "AllOf(0, 2)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MatcherTest, EqualityIgnoresOrderDuplicatesAndNames) {
    // Indices 2, 0, 2 must reduce to the same set as 0, 2. b also carries names, which must affect
    // neither equality nor the hash.
    Matcher a = Matcher::AllOf({C::Health, C::Position, C::Health});
    Matcher b = matcherOf({C::Position, C::Health});
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hash(), b.hash());
    // The same indices in another set make a different matcher, and so does an extra none-of set.
    EXPECT_FALSE(a == Matcher().AnyOf({C::Position, C::Health}));
    EXPECT_FALSE(a == Matcher::AllOf({C::Position, C::Health}).NoneOf({C::Frozen}));
}

TEST(MatcherTest, EmptyMatchersAreEqualHoweverBuilt) {
    // AllOf and AnyOf also accept lists of matchers, so the empty argument is spelled as a span of
    // indices.
    EXPECT_EQ(Matcher(), Matcher::AllOf(std::span<const int>{}));
    EXPECT_EQ(Matcher().hash(), Matcher().AnyOf(std::span<const int>{}).hash());
}

TEST(MatcherTest, AllOfMatchersMergesTheirIndicesAndKeepsNames) {
    Matcher merged = Matcher::AllOf({matcherOf({C::Name}), matcherOf({C::Position})});
    EXPECT_EQ(merged, Matcher::AllOf({C::Position, C::Name}));
    // Nothing sets names on merged, so they must come from the matchers it was built from.
    // Position prints first because 0 sorts before 1.
    EXPECT_EQ(merged.ToString(), "AllOf(Position, Name)");
    // The arguments hold all-of indices, yet they land in the any-of set of the result.
    Matcher any = Matcher().AnyOf({matcherOf({C::Name}), matcherOf({C::Position})});
    EXPECT_EQ(any, Matcher().AnyOf({C::Position, C::Name}));
}

TEST(MatcherTest, MergingAMatcherWithNoneOfIsRefused) {
    Matcher withNone = Matcher::AllOf({C::Name}).NoneOf({C::Frozen});
    EXPECT_THROW((void)Matcher::AllOf({withNone, matcherOf({C::Health})}), Exception);
}

TEST(MatcherTest, ChainedAnyOfAddsToTheMatcherItIsCalledOn) {
    Matcher chained = Matcher::AllOf({C::Position}).AnyOf({C::Name, C::Frozen});
    EXPECT_EQ(chained.allOfIndices(), std::vector<int>{C::Position});
    EXPECT_EQ(chained.anyOfIndices(), (std::vector<int>{C::Name, C::Frozen}));
    // The result is ignored on purpose: the call changes chained itself, and it adds to the any-of
    // set instead of replacing it, so 1, 3 and then 2 give 1, 2, 3.
    chained.AnyOf({C::Health});
    EXPECT_EQ(chained.anyOfIndices(), (std::vector<int>{C::Name, C::Health, C::Frozen}));
    EXPECT_NE(chained, Matcher().AnyOf({C::Name, C::Health, C::Frozen}));
}

TEST(MatcherTest, IndicesIsTheSortedUnionOfTheThreeSets) {
    Matcher m = Matcher::AllOf({C::Health}).AnyOf({C::Name, C::Position}).NoneOf({C::Hidden});
    // None-of indices count too: 2 from all-of, 0 and 1 from any-of, and 4 from none-of.
    EXPECT_EQ(m.indices(), (std::vector<int>{0, 1, 2, 4}));
}

struct MatchCase {
    const char* name;
    Matcher matcher;
    // Which components the entity receives before Matches is asked.
    bool withPosition, withName, withFrozen;
    bool matches;
};

class MatcherMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatcherMatchTest, MatchesEntitiesByTheThreeSets) {
    TestContext context;
    TestEntity* e = context.CreateEntity();
    if (GetParam().withPosition) {
        e->AddPosition(0, 0);
    }
    if (GetParam().withName) {
        e->AddName("n");
    }
    if (GetParam().withFrozen) {
        e->isFrozen(true);
    }
    EXPECT_EQ(GetParam().matcher.Matches(*e), GetParam().matches);
}

const Matcher positionNotFrozen = Matcher::AllOf({C::Position}).NoneOf({C::Frozen});
const Matcher nameOrFrozen = Matcher().AnyOf({C::Name, C::Frozen});
// The chain must keep its all-of part: position and one of name or frozen.
const Matcher positionAndNameOrFrozen = Matcher::AllOf({C::Position}).AnyOf({C::Name, C::Frozen});

// The flags after each matcher are position, name, frozen and the expected answer.
// ChainAnyWithoutAllOf has name and frozen but no position, so it expects false although its
// any-of set is satisfied twice over.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatcherMatchTest,
    ::testing::Values(
        MatchCase{"AllOfBoth", Matcher::AllOf({C::Position, C::Name}), true, true, false, true},
        MatchCase{"AllOfMissingOne", Matcher::AllOf({C::Position, C::Name}), true, false, false,
                  false},
        MatchCase{"NoneOfAbsent", positionNotFrozen, true, false, false, true},
        MatchCase{"NoneOfPresent", positionNotFrozen, true, false, true, false},
        MatchCase{"AnyOfOne", nameOrFrozen, false, false, true, true},
        MatchCase{"AnyOfNone", nameOrFrozen, true, false, false, false},
        MatchCase{"ChainAllOfAndOneOfAny", positionAndNameOrFrozen, true, false, true, true},
        MatchCase{"ChainAllOfWithoutAny", positionAndNameOrFrozen, true, false, false, false},
        MatchCase{"ChainAnyWithoutAllOf", positionAndNameOrFrozen, false, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ecs::test
