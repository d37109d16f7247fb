// The preferences store kept in a document instead of a file (the browser's storage), with a
// fake document that can refuse, fill up, or hold text the store cannot read.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/preferences.h"
#include "engine/runtime/log.h"
#include "tests/common/log_capture.h"

namespace {

using engine::LogType;
using engine::PreferencesDocument;
using engine::PreferencesStore;

// Stands outside the store and its document, so it outlives them; opening a second store on the
// same object plays the part of a page reload.
struct FakeStorage {
    // While false, Read succeeds with an empty text, so a first run is not a failure.
    bool stored = false;
    std::string text;
    std::string aside;
    bool refused = false;   // every use fails (private browsing)
    bool full = false;      // writes fail
    // Counts successful calls of Write only; setting text aside is not included.
    int writes = 0;
};

class FakeDocument final : public PreferencesDocument {
public:
    explicit FakeDocument(FakeStorage& storage) : s_(storage) {}
    std::string name() const override { return "the fake storage"; }
    // Fails only when the storage is refused. Full storage can still be read, which lets a test
    // fill it before opening a store.
    bool Read(std::string& text, std::string& failure) override {
        if (s_.refused) {
            failure = "storage refused: SecurityError";
            return false;
        }
        text = s_.stored ? s_.text : std::string();
        return true;
    }
    // A failed write leaves the stored text and the counter as they were, so tests can tell that
    // nothing was replaced.
    bool Write(const std::string& text, std::string& failure) override {
        if (s_.refused || s_.full) {
            failure = s_.full ? "the storage is full: QuotaExceededError" : "storage refused";
            return false;
        }
        ++s_.writes;
        s_.stored = true;
        s_.text = text;
        return true;
    }
    // Looks only at the full flag: refused storage already fails in Read, so no text is obtained
    // that could be set aside.
    bool SetAside(const std::string& text, std::string& where, std::string& failure) override {
        if (s_.full) {
            failure = "the storage is full: QuotaExceededError";
            return false;
        }
        s_.aside = text;
        where = "\"aside\"";
        return true;
    }

private:
    FakeStorage& s_;
};

// The store owns its document, but the document only refers to the storage, which must therefore
// live longer than the returned store.
std::unique_ptr<PreferencesStore> Open(FakeStorage& storage) {
    return std::make_unique<PreferencesStore>(std::make_unique<FakeDocument>(storage));
}

TEST(PreferencesDocumentTest, ValuesSurviveAReloadAndEveryChangeIsWrittenAtOnce) {
    FakeStorage storage;
    {
        // The block destroys this store before the next one opens, so the values read later can
        // only come from the storage.
        auto store = Open(storage);
        EXPECT_EQ(storage.writes, 0) << "opening writes nothing";
        store->SetString("playerData", "{\"level\":1}");
        EXPECT_EQ(storage.writes, 1);
        store->SetInt("devconsole.size", 2);
        EXPECT_EQ(storage.writes, 2);
    }
    auto again = Open(storage);
    EXPECT_EQ(again->GetString("playerData"), "{\"level\":1}");
    EXPECT_EQ(again->GetInt("devconsole.size"), 2);
    EXPECT_TRUE(again->persistent());
}

TEST(PreferencesDocumentTest, RefusedStorageSaysSoOnceAndPlaysOnInMemory) {
    rs_test::LogCapture log;
    FakeStorage storage;
    storage.refused = true;
    auto store = Open(storage);
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    EXPECT_EQ(store->GetInt("b"), 2) << "the values are kept in memory";
    EXPECT_FALSE(store->persistent());
    // One warning covers the failed opening and both changes; a player is not told again at each
    // set.
    EXPECT_EQ(log.Count(LogType::Warning), 1) << log.Text();
    // The fake gives the SecurityError text only from Read, so this also shows that the refusal
    // was noticed on opening.
    EXPECT_TRUE(log.Contains("the fake storage cannot be used (storage refused: SecurityError)"))
        << log.Text();
}

TEST(PreferencesDocumentTest, FullStorageSaysSoOnceAndKeepsTheChangesInMemory) {
    rs_test::LogCapture log;
    FakeStorage storage;
    auto store = Open(storage);
    // Set after opening, so the store starts out normally and the first failure is the write for
    // "a".
    storage.full = true;
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_EQ(log.Count(LogType::Warning), 1) << log.Text();
    EXPECT_TRUE(log.Contains("saving to the fake storage failed (the storage is full"))
        << log.Text();
    // Room again: the next change writes everything kept meanwhile.
    storage.full = false;
    // Each write carries the whole set of values, so the successful write for "c" also saves "a"
    // and "b", whose own writes failed.
    store->SetInt("c", 3);
    auto again = Open(storage);
    EXPECT_EQ(again->GetInt("a"), 1);
    EXPECT_EQ(again->GetInt("c"), 3);
}

struct UnreadableCase {
    const char* name;
    const char* text;
};

class PreferencesDocumentUnreadableTest : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(PreferencesDocumentUnreadableTest, IsSetAsideAndTheStoreStartsAfresh) {
    rs_test::LogCapture log;
    FakeStorage storage;
    storage.stored = true;
    storage.text = GetParam().text;
    auto store = Open(storage);
    EXPECT_EQ(storage.aside, GetParam().text);
    EXPECT_TRUE(log.Contains("moved it to \"aside\"")) << log.Text();
    store->SetInt("a", 1);
    // A new store reads the value back, which shows that the unreadable text was replaced once a
    // copy had been set aside.
    EXPECT_EQ(Open(storage)->GetInt("a"), 1);
}

TEST_P(PreferencesDocumentUnreadableTest, ThatCannotBeSetAsideIsNeverOverwritten) {
    rs_test::LogCapture log;
    FakeStorage storage;
    storage.stored = true;
    storage.text = GetParam().text;
    // Full during opening makes SetAside fail. Room is given back before the change below, so a
    // write would succeed if the store tried one: zero writes means that the store itself holds
    // back to protect the only copy.
    storage.full = true;
    auto store = Open(storage);
    storage.full = false;
    store->SetInt("a", 1);
    EXPECT_EQ(storage.text, GetParam().text);
    EXPECT_EQ(storage.writes, 0);
    EXPECT_TRUE(log.Contains("it is left untouched")) << log.Text();
}

// The first text is cut off and does not parse. The second is valid JSON but an array, which has
// no keys for the store to use.
INSTANTIATE_TEST_SUITE_P(Texts, PreferencesDocumentUnreadableTest,
                         ::testing::Values(UnreadableCase{"NotJson", "{\"a\": "},
                                           UnreadableCase{"NotAnObject", "[1, 2]"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
