/*
 * Pins down the contract of a trie used as an ordered string dictionary: enumeration order, prefix
 * lookup, duplicate and missing keys, pruning on removal, and copying out. The fixture fills one
 * trie with console command names for the prefix tests, while the others build a small trie of
 * their own. Several tests look at the nodes or the count after a failed call, because a refused
 * operation must leave the earlier contents as they were.
 */
#include "src/console/trie.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using console::Trie;
using console::TrieArgumentError;
using console::TrieEntry;

// Flattens a prefix range into its keys, in the order the range yields them, so that order can be
// compared directly.
std::vector<std::string> Keys(const Trie<int>::EntryRange& range) {
    std::vector<std::string> keys;
    for (const auto entry : range) {
        keys.push_back(entry.Key());
    }
    return keys;
}

std::vector<std::string> ConsoleNames() {
    // "quit" sits between the console names on purpose: enumeration groups by shared prefix, so it
    // must move behind all of them.
    return {"console.list",     "quit",         "console.fontSize",
            "console.btnScale", "console.size", "console.clr"};
}

class TrieTest : public ::testing::Test {
protected:
    Trie<std::string> names;

    void SetUp() override {
        for (const auto& name : ConsoleNames()) {
            // Each name is stored as its own value, so the values read back in Prefixed identify
            // the keys.
            names.Add(name, name);
        }
    }

    std::vector<std::string> Prefixed(std::string_view prefix) const {
        std::vector<std::string> values;
        for (const auto entry : names.GetByPrefix(prefix)) {
            values.push_back(entry.Value());
        }
        return values;
    }
};

TEST_F(TrieTest, PrefixYieldsNamesGroupedInInsertionOrder) {
    // Below "console." the branches come in the order their first letters were added (l, f, b, s,
    // c), not alphabetically.
    const std::vector<std::string> expected{"console.list", "console.fontSize", "console.btnScale",
                                            "console.size", "console.clr"};
    EXPECT_EQ(Prefixed("console."), expected);
    EXPECT_EQ(Prefixed("c"), expected);
}

TEST_F(TrieTest, EmptyPrefixYieldsEveryKeyInPreOrder) {
    const std::vector<std::string> expected{"console.list", "console.fontSize", "console.btnScale",
                                            "console.size", "console.clr",      "quit"};
    EXPECT_EQ(Prefixed(""), expected);
    EXPECT_EQ(names.Keys(), expected);
}

TEST_F(TrieTest, UnknownPrefixYieldsNothing) {
    EXPECT_TRUE(names.GetByPrefix("x").empty());
    // This prefix follows an existing path for seven characters and fails on the last, unlike "x",
    // which fails at the root.
    EXPECT_TRUE(Prefixed("consolex").empty());
}

TEST(TrieBasics, ExactMatchComesBeforeLongerKeys) {
    Trie<int> trie;
    trie.Add("ab", 2);
    // The shorter key is added second but comes first, because a node is visited before its
    // children.
    trie.Add("a", 1);
    EXPECT_EQ(Keys(trie.GetByPrefix("a")), (std::vector<std::string>{"a", "ab"}));
    EXPECT_EQ(trie.Count(), 2);
}

TEST(TrieBasics, DuplicateAddThrowsNamingTheKeyAndKeepsCount) {
    Trie<int> trie;
    trie.Add("key", 1);
    try {
        trie.Add("key", 2);
        FAIL() << "no error for a duplicate key";
    } catch (const TrieArgumentError& error) {
        EXPECT_STREQ(error.what(), "An element with the same charKey already exists: 'key'");
        EXPECT_EQ(error.paramName(), "key");
    }
    // The refused add changed neither the count nor the stored value, which is still 1 and not 2.
    EXPECT_EQ(trie.Count(), 1);
    EXPECT_EQ(trie["key"], 1);
}

TEST(TrieBasics, MissingKeyOnGetThrows) {
    Trie<int> trie;
    // "ab" creates a node for "a" that holds no value, so the lookup must test for a stored key
    // and not just for a node.
    trie.Add("ab", 1);
    try {
        (void)trie["a"];
        FAIL() << "no error for a missing key";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "The given charKey was not present in the trie.");
    }
}

TEST(TrieBasics, RemovalPrunesUpToTheNextTerminalNode) {
    Trie<int> trie;
    trie.Add("a", 1);
    trie.Add("ab", 2);

    EXPECT_TRUE(trie.Remove("ab"));
    EXPECT_TRUE(trie.ContainsKey("a"));
    // Removing "ab" drops the "b" node but stops at "a", which is a key itself. Removing "a"
    // afterwards empties the root.
    ASSERT_EQ(trie.root().children().size(), 1u);
    EXPECT_TRUE(trie.root().children()[0]->children().empty());

    EXPECT_TRUE(trie.Remove("a"));
    EXPECT_TRUE(trie.root().children().empty());
    EXPECT_EQ(trie.Count(), 0);
}

TEST(TrieBasics, RemovingAnAbsentOrInnerKeyAnswersFalse) {
    Trie<int> trie;
    trie.Add("abc", 1);
    // "ab" exists as a node on the way to "abc" but is no key, while "zzz" has no path at all.
    // Both answer false.
    EXPECT_FALSE(trie.Remove("ab"));
    EXPECT_FALSE(trie.Remove("zzz"));
    EXPECT_EQ(trie.Count(), 1);
}

TEST(TrieBasics, RemovalKeepsBranchesOfOtherKeys) {
    Trie<int> trie;
    trie.Add("abc", 1);
    trie.Add("abd", 2);
    // The nodes for "a" and "b" are shared with "abd", so the pruning may take just the "c" node.
    EXPECT_TRUE(trie.Remove("abc"));
    EXPECT_EQ(Keys(trie.GetByPrefix("")), (std::vector<std::string>{"abd"}));
}

TEST(TrieBasics, IndexerSetOnAPrefixNodeAddsTheKey) {
    Trie<int> trie;
    trie.Add("ab", 2);
    // The node for "a" is there already without a value, so this first Set counts as an add (1 to
    // 2); the second one overwrites and leaves the count alone.
    trie.Set("a", 1);
    EXPECT_EQ(trie.Count(), 2);
    EXPECT_EQ(trie["a"], 1);
    trie.Set("a", 5);
    EXPECT_EQ(trie.Count(), 2);
    EXPECT_EQ(trie["a"], 5);
}

TEST(TrieBasics, PairOperationsCompareValues) {
    Trie<int> trie;
    trie.Add(std::pair<std::string, int>("a", 1));
    EXPECT_TRUE(trie.Contains({"a", 1}));
    EXPECT_FALSE(trie.Contains({"a", 2}));
    // Removal by pair needs the value to match too: the key is present with 1, so asking for 2
    // removes nothing.
    EXPECT_FALSE(trie.Remove(std::pair<std::string, int>("a", 2)));
    EXPECT_TRUE(trie.Remove(std::pair<std::string, int>("a", 1)));
    EXPECT_EQ(trie.Count(), 0);
}

TEST(TrieBasics, AddRangeStopsAtTheFirstDuplicate) {
    Trie<int> trie;
    // "a" and "b" go in, the second "a" throws, and "c" is not reached. What was added before the
    // error stays; there is no rollback.
    const std::vector<TrieEntry<int>> entries{{"a", 1}, {"b", 2}, {"a", 3}, {"c", 4}};
    EXPECT_THROW(trie.AddRange(entries), TrieArgumentError);
    EXPECT_EQ(trie.Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(trie["a"], 1);
}

TEST(TrieBasics, EmptyKeyIsStoredButNotEnumerated) {
    Trie<int> trie;
    // The empty key lives on the root: it counts and can be looked up, but Keys() leaves it out,
    // so Count() can exceed the number of keys listed.
    trie.Add("", 7);
    trie.Add("a", 1);
    EXPECT_EQ(trie.Count(), 2);
    EXPECT_TRUE(trie.ContainsKey(""));
    EXPECT_EQ(trie.Keys(), (std::vector<std::string>{"a"}));
    trie.Clear();
    EXPECT_EQ(trie.Count(), 0);
    EXPECT_FALSE(trie.ContainsKey(""));
}

TEST(TrieBasics, CopyToFillsFromTheIndexAndRefusesTooSmallArrays) {
    Trie<int> trie;
    trie.Add("b", 2);
    trie.Add("a", 1);
    // Two entries starting at index 1 exactly fill three slots. Starting at 2 leaves one slot for
    // two entries and must throw.
    std::vector<std::pair<std::string, int>> array(3);
    trie.CopyTo(array, 1);
    EXPECT_EQ(array[1], (std::pair<std::string, int>("b", 2)));
    EXPECT_EQ(array[2], (std::pair<std::string, int>("a", 1)));
    EXPECT_THROW(trie.CopyTo(array, 2), std::out_of_range);
}

TEST(TrieBasics, CaseInsensitiveComparerMergesChildren) {
    // The comparer decides whether a character reuses a child node, so "Ab", "aB" and "ab" all
    // lead to one node, and adding the last is a duplicate.
    Trie<int> trie([](char a, char b) { return std::tolower(a) == std::tolower(b); });
    trie.Add("Ab", 1);
    EXPECT_TRUE(trie.ContainsKey("aB"));
    EXPECT_THROW(trie.Add("ab", 2), TrieArgumentError);
}

TEST(TrieBasics, EntryTextShowsKeyAndValue) {
    EXPECT_EQ((TrieEntry<int>{"a", 1}).ToString(), "[a, 1]");
}

}  // namespace
