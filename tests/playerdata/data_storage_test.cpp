/*
 * Runs the game's flow pipeline over an in-memory preference store and checks how the player
 * record is saved as one JSON text under "playerData" and read back. A test puts a text into the
 * store, runs the first frame, in which the record is loaded, and then looks at the record, the
 * log, the transitions seen and the store. Preferences are state shared by all pipelines, so a
 * second pipeline over the same store stands for the next run of the game. Text that cannot be
 * read exactly as stored must survive under "playerData.corrupt" while the game goes on with what
 * it could read, or with the defaults.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/preferences.h"
#include "src/playerdata/save_data_system.h"
#include "tests/flow/flow_pipeline.h"

namespace {

using engine::LogType;
using engine::Preferences;
using flowtest::FlowPipeline;
using Strings = std::vector<std::string>;

// Member names are the full component names, so they are part of the save format: renaming a
// component changes what an existing save can be matched to.
const char* kLevel = "Core.PlayerData.PlayerCurrentGameLevelComponent";
const char* kCount = "Core.PlayerData.PlayerGameLevelCountComponent";
const char* kMoney = "Core.PlayerData.PlayerMoneyComponent";
const char* kScore = "Core.PlayerData.PlayerTotalScoreComponent";

// The four stored numbers, in the order in which the brace lists of the cases give them: {3, 7, 5,
// 9} is level 3, count 7, money 5, score 9.
struct Values {
    int level, count, money, score;
    bool operator==(const Values&) const = default;
};

// GoogleTest prints a failed comparison through this operator; without it a Values would show as
// raw bytes.
std::ostream& operator<<(std::ostream& os, const Values& v) {
    return os << "{level " << v.level << ", count " << v.count << ", money " << v.money
              << ", score " << v.score << "}";
}

class DataStorage : public ::testing::Test {
protected:
    // The members below are built before this body runs, so the pipeline already exists when the
    // store is replaced. That works because the stored text is read in the first Frame(), not on
    // construction; a test must therefore set its preferences before that frame.
    DataStorage() { Preferences::UseMemory(); }
    ~DataStorage() override { Preferences::UseMemory(); }

    Values values() {
        GameEntity& r = game->record();
        return {r.playerCurrentGameLevel()->value, r.playerGameLevelCount()->value,
                r.playerMoney()->value, r.playerTotalScore()->value};
    }

    // Declared before the pipeline, so it is built first and destroyed last and is there for the
    // pipeline's whole life.
    flowtest::LogLines log;
    // Held by pointer so that a test can put a new run in place of this one while the log and the
    // store stay.
    std::unique_ptr<FlowPipeline> game = std::make_unique<FlowPipeline>();
};

TEST_F(DataStorage, StoredDocumentIsCompactWithTheStorableMembersInIndexOrder) {
    game->Frame();
    GameEntity& record = game->record();
    // Replaced in an order different from the index order on purpose.
    record.ReplacePlayerTotalScore(0);
    record.ReplacePlayerGameLevelCount(7);
    record.ReplacePlayerCurrentGameLevel(3);
    record.ReplacePlayerCurrentScore(99);  // not stored
    // Compared as exact text: money was not replaced and is still written as 0, the current score
    // of 99 is absent, and there is no space between members. The order is level, count, money,
    // score although the score was replaced first.
    EXPECT_EQ(
        Core::DataStorage::StoredDocument(record),
        R"({"Core.PlayerData.PlayerCurrentGameLevelComponent":3,"Core.PlayerData.PlayerGameLevelCountComponent":7,"Core.PlayerData.PlayerMoneyComponent":0,"Core.PlayerData.PlayerTotalScoreComponent":0})");
}

TEST_F(DataStorage, StoredRecordComesBackInTheNextRun) {
    game->Frame();
    // Alpha1 starts a level and Alpha2 wins it, which takes level and count from 0 to 1.
    game->Frame({engine::KeyCode::Alpha1});
    game->Frame({engine::KeyCode::Alpha2});
    game->Frame();
    ASSERT_EQ(values(), (Values{1, 1, 0, 0}));
    // The store is not reset here, so the 1 and 1 seen by the new pipeline can only come from what
    // the first one saved. The new pipeline is built before the assignment destroys the old one.
    game = std::make_unique<FlowPipeline>();
    game->Frame();
    EXPECT_EQ(values(), (Values{1, 1, 0, 0}));
    EXPECT_EQ(game->transitions.seen, Strings{"MainMenu"});
}

// One stored text and what a single load makes of it. In the table the last two fields go
// together: 0 warnings with nothing kept, or 2 with the text kept, one for the member and one for
// the keeping. For example, 4.5 is read as 4 and warned about, while 4.0 loses nothing and gives
// no warning.
struct DocumentCase {
    const char* name;
    std::string document;
    Values expected;
    int warnings;
    // Whether the stored text is kept under "playerData.corrupt": whenever a member is not read
    // exactly as stored, so that the next save cannot lose it.
    bool keptAside;
};

// Found by GoogleTest through the argument's namespace, so a failing case is reported by its name
// instead of its bytes.
void PrintTo(const DocumentCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds only the braces; the caller puts the commas between members.
std::string Doc(const std::string& members) {
    return "{" + members + "}";
}
// The value is pasted in as raw JSON, so a text needs its own quotes: "12" gives a number,
// "\"12\"" a string.
std::string M(const char* key, const std::string& value) {
    return "\"" + std::string(key) + "\":" + value;
}

// The record starts as {level 0, count 0, money 0, score 0}. A member that is skipped or changed
// gets its warning, and one more says where the text is kept.
const DocumentCase kDocuments[] = {
    {"AllFour",
     Doc(M(kLevel, "3") + "," + M(kCount, "7") + "," + M(kMoney, "5") + "," + M(kScore, "9")),
     {3, 7, 5, 9},
     0,
     false},
    {"MembersInAnyOrder", Doc(M(kScore, "9") + "," + M(kLevel, "3")), {3, 0, 0, 9}, 0, false},
    {"MoneyMissingKeepsItsDefault",
     Doc(M(kLevel, "2") + "," + M(kCount, "4")),
     {2, 4, 0, 0},
     0,
     false},
    {"EmptyObject", "{}", {0, 0, 0, 0}, 0, false},
    {"UnknownMemberIsSkipped",
     Doc(M("Core.PlayerData.PlayerGemsComponent", "12") + "," + M(kLevel, "6")),
     {6, 0, 0, 0},
     2,
     true},
    {"WholeFloatConverts", Doc(M(kLevel, "4.0")), {4, 0, 0, 0}, 0, false},
    {"FractionConvertsTowardZero",
     Doc(M(kLevel, "4.5") + "," + M(kCount, "2")),
     {4, 2, 0, 0},
     2,
     true},
    {"NegativeFractionConvertsTowardZero", Doc(M(kMoney, "-3.75")), {0, 0, -3, 0}, 2, true},
    {"TextIsSkipped", Doc(M(kLevel, "\"12\"") + "," + M(kCount, "2")), {0, 2, 0, 0}, 2, true},
    {"OutOfRangeIsSkipped",
     Doc(M(kLevel, "2147483648") + "," + M(kCount, "2")),
     {0, 2, 0, 0},
     2,
     true},
    {"NullIsSkipped", Doc(M(kMoney, "null")), {0, 0, 0, 0}, 2, true},
    {"NestedObjectIsSkipped", Doc(M(kMoney, R"({"value":3})")), {0, 0, 0, 0}, 2, true},
    {"NegativeIsKept", Doc(M(kMoney, "-20")), {0, 0, -20, 0}, 0, false},
    // A level index below 0 names no level.
    {"NegativeLevelIndexReadsAsZero",
     Doc(M(kLevel, "-1") + "," + M(kCount, "5")),
     {0, 5, 0, 0},
     2,
     true},
    {"SmallestLevelIndexReadsAsZero", Doc(M(kLevel, "-2147483648")), {0, 0, 0, 0}, 2, true},
};

class StoredDocument : public DataStorage, public ::testing::WithParamInterface<DocumentCase> {};

// Follows one document through load, an idle frame, and a level won. Each stage checks both the
// record and the stored texts, since a member that was dropped must still be found in the kept
// copy after the next save.
TEST_P(StoredDocument, AppliesWhatConvertsAndKeepsTheRest) {
    const DocumentCase& c = GetParam();
    Preferences::SetString("playerData", c.document);
    game->Frame();
    EXPECT_EQ(values(), c.expected);
    EXPECT_EQ(log.Count(LogType::Warning), c.warnings) << testing::PrintToString(log.Messages());
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_EQ(game->transitions.seen, Strings{"MainMenu"});
    // An idle frame gives a wrongly requested save time to show: it would rewrite the text in
    // index order with all four members, so "{}", for one, would not stay as it is.
    game->Frame();
    EXPECT_EQ(Preferences::GetString("playerData", ""), c.document)
        << "a successful load requests no save";
    if (c.keptAside) {
        EXPECT_EQ(Preferences::GetString("playerData.corrupt", ""), c.document);
        const Strings messages = log.Messages();
        // Searched for as part of a message, because the wording around it and the other warnings
        // differ from case to case.
        EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& m) {
            return m.find("it is kept under \"playerData.corrupt\" as it was") != std::string::npos;
        })) << testing::PrintToString(messages);
    } else {
        EXPECT_FALSE(Preferences::HasKey("playerData.corrupt"));
    }
    // The game plays on: a level started and won saves the record over the old text, and the
    // kept text stays as it was.
    game->Frame({engine::KeyCode::Alpha1});
    game->Frame({engine::KeyCode::Alpha2});
    game->Frame();
    EXPECT_EQ(Preferences::GetString("playerData", ""),
              Core::DataStorage::StoredDocument(game->record()));
    // Counted from the value that was loaded, not the one stored: a level of 2147483648 is
    // skipped, loads as 0 and ends at 1, and a stored -1 does the same.
    EXPECT_EQ(values().level, c.expected.level + 1);
    if (c.keptAside) {
        EXPECT_EQ(Preferences::GetString("playerData.corrupt", ""), c.document);
    }
}

// The case name becomes part of the test name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Documents, StoredDocument, ::testing::ValuesIn(kDocuments),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataStorage, NonStorableMemberIsAddedWithDefaultsOnlyWhereItHarmsNothing) {
    // Five members that are not among the stored four, each in a different situation, and one
    // ordinary level that must still be applied after them.
    Preferences::SetString(
        "playerData",
        Doc(M("Core.PlayerData.PlayerGameLevelRandomComponent", "1") + "," +  // absent flag
            M("Core.PlayerData.PlayerGameLevelLoopComponent", "5") + "," +    // present
            M("Core.DataStorage.DataKeyComponent", "\"elsewhere\"") + "," +   // present
            M("Core.Common.CurrentGameComponent", "true") + "," +             // on another
            M("Core.DataStorage.LoadData", "1") + "," +                       // storage flag
            M(kLevel, "2")));
    game->Frame();
    GameEntity& record = game->record();
    EXPECT_TRUE(record.isPlayerGameLevelRandom()) << "added with defaults, value ignored";
    EXPECT_EQ(record.playerGameLevelLoop()->value, 1) << "kept, not reset to the record default";
    EXPECT_EQ(record.dataKey()->value, "playerData");
    EXPECT_FALSE(record.isStaticCurrentGame());
    // The current-game mark stays on the entity that had it; the stored member must not move it to
    // the record.
    EXPECT_NE(game->contexts.game.currentGameEntity(), nullptr);
    EXPECT_EQ(record.playerCurrentGameLevel()->value, 2);
    // The four are the loop, the data key, the current game and the load flag. The random flag is
    // added, so it gives no warning although its value is ignored.
    EXPECT_EQ(log.Count(LogType::Warning), 5) << "four skipped, and the text kept aside";
    EXPECT_TRUE(Preferences::HasKey("playerData.corrupt"));
    game->Frame();
    game->Frame();
    EXPECT_EQ(game->transitions.seen, Strings{}) << "no second load";
}

// A stored flag whose adding starts the game's work (the level cleanup destroys what carries
// its mark; a level start is counted and saved; a completion is an event) is never added.
TEST_F(DataStorage, AStoredFlagThatStartsWorkIsSkipped) {
    for (const char* flag :
         {"Core.GameLevels.GameLevelCleanupComponent", "Core.Common.GameStartedComponent",
          "CompletedComponent", "TargetSetComponent", "SelectedShapeComponent",
          "Core.PlayerData.PlayerMoneyRewardRequestComponent",
          "Core.Common.AdsGameShowRequestComponent", "Core.DataStorage.SaveData"}) {
        SCOPED_TRACE(flag);
        // Every flag needs an empty store: an older kept text is not overwritten, so the second
        // flag's document would otherwise land under "playerData.corrupt.1" and the check below
        // would read the first one's.
        Preferences::UseMemory();
        // The log outlives the pipelines, so the warnings of the previous flag would be added to
        // this one's 2.
        log.lines.clear();
        game = std::make_unique<FlowPipeline>();
        const std::string document = Doc(M(flag, "true") + "," + M(kLevel, "3"));
        Preferences::SetString("playerData", document);
        game->Frame();
        GameEntity& record = game->record();
        const ecs::ContextInfo& info = record.contextInfo();
        // The component is looked up by its full name because the flags have different types and
        // the loop knows them only as text.
        for (int i = 0; i < static_cast<int>(info.componentTypes.size()); ++i) {
            if (info.componentTypes[i].fullName == std::string(flag)) {
                EXPECT_FALSE(record.HasComponent(i));
            }
        }
        // Skipping the flag must not cost the member after it: the level is still read as 3.
        EXPECT_EQ(values().level, 3);
        EXPECT_EQ(values().count, 0) << "no level start was counted";
        EXPECT_EQ(log.Count(LogType::Warning), 2);
        EXPECT_EQ(Preferences::GetString("playerData.corrupt", ""), document);
        EXPECT_EQ(game->transitions.seen, Strings{"MainMenu"});
    }
}

TEST_F(DataStorage, LoadedValuesAreInPlaceWhenListenersAndTheMenuHearOfThem) {
    // Both callbacks write to one list, so the list shows their order as well as their values.
    struct Listener : IPlayerCurrentGameLevelListener, IAnyMainMenuListener {
        GameEntity* record = nullptr;
        Strings heard;
        void OnPlayerCurrentGameLevel(GameEntity&, int value) override {
            heard.push_back("level " + std::to_string(value));
        }
        void OnAnyMainMenu(StateEntity&) override {
            heard.push_back("menu at " + std::to_string(record->playerCurrentGameLevel()->value));
        }
    } listener;
    Preferences::SetString("playerData", Doc(M(kLevel, "5")));
    // Set before the frame, because the menu callback reads the level through this pointer. The
    // listener is a local of the test, so no frame may run once the test body has ended.
    listener.record = &game->record();
    game->record().AddPlayerCurrentGameLevelListener(&listener);
    game->contexts.state.CreateEntity()->AddAnyMainMenuListener(&listener);
    game->Frame();
    // A menu announced before the load would have been heard first, and with the default level, as
    // "menu at 0".
    EXPECT_EQ(listener.heard, (Strings{"level 5", "menu at 5"}));
}

struct CorruptCase {
    const char* name;
    std::string text;  // stored under "playerData"; empty: an int instead of a text
};

void PrintTo(const CorruptCase& c, std::ostream* os) {
    *os << c.name;
}

// Either not valid JSON or JSON whose outermost value is not an object. The first lacks only its
// closing brace, yet its level of 3 must not be applied: such a text is refused as a whole, unlike
// an object with one bad member.
const CorruptCase kCorrupt[] = {
    {"NotJson", "{\"Core.PlayerData.PlayerCurrentGameLevelComponent\":3"},
    {"Array", "[3,7,0,0]"},
    {"Number", "3"},
    {"Text", "\"level 3\""},
    {"Garbage", "\x01\x02 not a record"},
    {"TooDeep", std::string(600, '[') + std::string(600, ']')},
};

class CorruptRecord : public DataStorage, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptRecord, IsKeptAsideAndTheGameStartsFromTheDefaults) {
    const std::string text = GetParam().text;
    Preferences::SetString("playerData", text);
    game->Frame();
    EXPECT_EQ(game->transitions.seen, Strings{"MainMenu"}) << "the start does not hang";
    EXPECT_EQ(Preferences::GetString("playerData.corrupt", ""), text);
    // An assertion that stops the test, since the next check reads the last log line and needs the
    // log not to be empty.
    ASSERT_EQ(log.Count(LogType::Error), 1);
    EXPECT_NE(log.lines.back().message.find("\"playerData.corrupt\""), std::string::npos)
        << log.lines.back().message;
    EXPECT_EQ(values(), (Values{0, 0, 0, 0}));
    // Unlike after a successful load, a save follows here: the defaults replace the broken text
    // under "playerData", which is why the copy has to exist by then.
    game->Frame();
    EXPECT_EQ(Preferences::GetString("playerData", ""),
              Core::DataStorage::StoredDocument(game->record()));
    EXPECT_EQ(Preferences::GetString("playerData.corrupt", ""), text) << "the old text is kept";
}

INSTANTIATE_TEST_SUITE_P(Texts, CorruptRecord, ::testing::ValuesIn(kCorrupt),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataStorage, ValueThatIsNotATextIsKeptAsideToo) {
    // The key exists but holds an int; the number is kept in its text form, "3".
    Preferences::SetInt("playerData", 3);
    game->Frame();
    EXPECT_EQ(game->transitions.seen, Strings{"MainMenu"});
    EXPECT_EQ(Preferences::GetString("playerData.corrupt", ""), "3");
}

TEST_F(DataStorage, AnOlderKeptTextIsNotOverwritten) {
    Preferences::SetString("playerData.corrupt", "first broken");
    Preferences::SetString("playerData", "second broken");
    game->Frame();
    EXPECT_EQ(Preferences::GetString("playerData.corrupt", ""), "first broken");
    // The newer text goes to a numbered key beside the older one, so neither is lost.
    EXPECT_EQ(Preferences::GetString("playerData.corrupt.1", ""), "second broken");
}

// The storage's own lines: a pipeline without a UI root also says so once on its first frame.
Strings StorageLines(const Strings& messages) {
    Strings out;
    for (const std::string& m : messages) {
        if (m.find("UiRootSchema not found on scene") == std::string::npos) {
            out.push_back(m);
        }
    }
    return out;
}

TEST_F(DataStorage, DiagnosticsAreWrittenOnlyWhenSwitchedOn) {
    // Replaces the fixture's pipeline before it has run a frame, so the store is still empty and
    // the first run reports that no data was found and then that it saved.
    game = std::make_unique<FlowPipeline>(true);
    game->Frame();
    game->Frame();
    EXPECT_EQ(StorageLines(log.Messages()),
              (Strings{
                  "<color=#FFFFFF>LoadDataSystem файл с данными не найден</color>",
                  "<color=#FFFFFF>Данные: playerData сохранены</color>",
              }));
    log.lines.clear();
    // The second run finds the record saved by the first, so it reports the load alone. The texts
    // are compared exactly, including the space before the closing tag.
    game = std::make_unique<FlowPipeline>(true);
    game->Frame();
    EXPECT_EQ(StorageLines(log.Messages()),
              Strings{"<color=#FFFFFF>LoadDataSystem Данные: playerData загружены </color>"});

    log.lines.clear();
    // The same store with diagnostics off: a load and the key for a win must leave no storage
    // line.
    game = std::make_unique<FlowPipeline>(false);
    game->Frame();
    game->Frame({engine::KeyCode::Alpha2});
    game->Frame();
    EXPECT_EQ(StorageLines(log.Messages()), Strings{});
}

}  // namespace
