/*
 * Checks how configuration catalogues are read from JSON, loaded into the static
 * ConfigsCatalogsManager and searched by config type. Most tests build a catalogue from JSON in
 * memory, hand it to the manager and then ask for configs or for the error text; the clip tests
 * write a real file and load through the resources folder instead. Errors arise at two stages:
 * Read refuses malformed assets, while LoadCatalogs refuses clashes, empty catalogues and missing
 * clips. The manager keeps its catalogues between calls, so the fixtures that load reset it after
 * each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "src/core/configs/configs_catalogs.h"
#include "src/core/configs/configs_catalogs_manager.h"
#include "tests/common/log_capture.h"
#include "tests/common/temp_dir.h"

using Core::Configs::ConfigsCatalog;
using Core::Configs::ConfigsCatalogsManager;
using nlohmann::json;

namespace {

// A catalogue type made for the tests: two analytics fields, and one declared with a config type
// that does not derive directly from Config (so it is no config field).
class TwoAnalyticsCatalog : public ConfigsCatalog {
    CATALOG_TYPE_DECLARE()
protected:
    // Each entry gives the JSON field name, the declared type and the address of the pointer to
    // fill. Both fields are declared with the same base type, so one concrete type can legally
    // land in both.
    std::vector<ConfigField> ConfigFields() override {
        return {{"first", &Adapters::AnalyticsConfig::TypeInfo(), &first},
                {"second", &Adapters::AnalyticsConfig::TypeInfo(), &second}};
    }

public:
    // The pointers are of the base type Config; the type listed in ConfigFields is what restricts
    // their content.
    std::unique_ptr<Core::Configs::Config> first, second;
};
CATALOG_TYPE_DEFINE(TwoAnalyticsCatalog, "TwoAnalyticsCatalog")

class OnlyDistantFieldsCatalog : public ConfigsCatalog {
    CATALOG_TYPE_DECLARE()
protected:
    // The sole field listed here is one that does not count as a config field, which leaves the
    // catalogue with none.
    std::vector<ConfigField> ConfigFields() override {
        return {{"adNetwork", &Adapters::AdNetwork::AdNetworkConfig::TypeInfo(), &adNetwork}};
    }

public:
    std::unique_ptr<Core::Configs::Config> adNetwork;
};
CATALOG_TYPE_DEFINE(OnlyDistantFieldsCatalog, "OnlyDistantFieldsCatalog")

std::unique_ptr<ConfigsCatalog> GameCatalog(const std::string& name, bool selected, json configs) {
    // Goes through the registry by type name and then Read, the way a catalogue is made from an
    // asset, but without a file.
    auto catalog = Core::Configs::CatalogTypes::Find("GameConfigsCatalog")->create();
    catalog->Read(json{{"name", name}, {"selected", selected}, {"configs", std::move(configs)}});
    return catalog;
}

// The flag serves as a marker: the two catalogues of a test get different values, so reading it
// back from a config tells which catalogue supplied it.
json FullGameConfigs(bool saveAndLoadData) {
    return {{"gameConfig", {{"type", "GameConfig"}}},
            {"debugLogConfig", {{"type", "DebugLogConfig"}, {"saveAndLoadData", saveAndLoadData}}},
            {"gameLevelsConfig", {{"type", "GameLevelsConfig"}, {"gameLevels", json::array()}}}};
}

class ConfigsCatalogsManagerTest : public ::testing::Test {
protected:
    void TearDown() override { ConfigsCatalogsManager::Reset(); }

    // Hands ownership of one or two catalogues to the manager and returns the list LoadCatalogs
    // answers, in the order given. A null second argument is left out and not passed on as an
    // empty entry.
    static const std::vector<std::unique_ptr<ConfigsCatalog>>& Load(
        std::unique_ptr<ConfigsCatalog> a, std::unique_ptr<ConfigsCatalog> b = nullptr) {
        std::vector<std::unique_ptr<ConfigsCatalog>> list;
        list.push_back(std::move(a));
        if (b) {
            list.push_back(std::move(b));
        }
        return ConfigsCatalogsManager::LoadCatalogs(std::move(list));
    }

    // Takes a plain function pointer, so the lambdas passed in cannot capture anything. The
    // fallback text makes a call that failed to throw show up in the comparison.
    static std::string ErrorOf(void (*f)()) {
        try {
            f();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "(no error)";
    }
};

// Which of two catalogues of one type ends up selected, and where a config comes from.
struct SelectionCase {
    const char* name;
    // Flags as written in the JSON; the next pair holds the flags expected after loading, which
    // may differ.
    bool firstSelected, secondSelected;
    bool expectFirstSelected, expectSecondSelected;
    // True when DebugLogConfig should come from the first catalogue, which is also the value
    // stored there.
    bool configFromFirst;
};

class CatalogueSelection : public ConfigsCatalogsManagerTest,
                           public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(CatalogueSelection, PicksTheCatalogueAndItsConfigs) {
    const SelectionCase& c = GetParam();
    // The first catalogue stores true and the second false, so SaveAndLoadData() compared with
    // configFromFirst identifies the source.
    const auto& catalogs = Load(GameCatalog("first", c.firstSelected, FullGameConfigs(true)),
                                GameCatalog("second", c.secondSelected, FullGameConfigs(false)));

    EXPECT_EQ(catalogs[0]->selected, c.expectFirstSelected);
    EXPECT_EQ(catalogs[1]->selected, c.expectSecondSelected);
    EXPECT_EQ(ConfigsCatalogsManager::GetConfig<DebugLogConfig>()->SaveAndLoadData(),
              c.configFromFirst);
    // The first loaded catalogue of the type, whatever the selection.
    EXPECT_EQ(ConfigsCatalogsManager::GetCatalog<GameConfigsCatalog>(), catalogs[0].get());
}

// With neither flag set, loading marks the first catalogue as selected. With both set, both stay
// selected and the first wins for a config they share. With just the second set, its configs are
// used, though GetCatalog still answers the first.
INSTANTIATE_TEST_SUITE_P(
    TwoGameCatalogues, CatalogueSelection,
    ::testing::Values(SelectionCase{"NeitherSelected", false, false, true, false, true},
                      SelectionCase{"SecondSelected", false, true, false, true, false},
                      SelectionCase{"FirstSelected", true, false, true, false, true},
                      SelectionCase{"BothSelected", true, true, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigsCatalogsManagerTest, BothSelectedFallsThroughToTheSecondWhereTheFirstFieldIsEmpty) {
    json firstConfigs = FullGameConfigs(true);
    // The first catalogue now lacks this one config while the second has a single level in it.
    // Finding one level therefore shows the search went on to the second, and the debug config
    // read as true shows it still prefers the first.
    firstConfigs.erase("gameLevelsConfig");
    json secondConfigs = FullGameConfigs(false);
    secondConfigs["gameLevelsConfig"]["gameLevels"] =
        json::array({{{"levelSchema", "levels/a.json"}}});
    Load(GameCatalog("first", true, firstConfigs), GameCatalog("second", true, secondConfigs));

    EXPECT_TRUE(ConfigsCatalogsManager::GetConfig<DebugLogConfig>()->SaveAndLoadData());
    ASSERT_EQ(ConfigsCatalogsManager::GetConfig<GameLevelsConfig>()->GameLevels().size(), 1u);
}

TEST_F(ConfigsCatalogsManagerTest, ConfigsAreFoundUnderTheirOwnTypeNotTheDeclaredOne) {
    auto catalog = Core::Configs::CatalogTypes::Find("Adapters.AdaptersConfigsCatalog")->create();
    // The "type" in the JSON names the concrete class to create, which may derive from the type
    // the field declares.
    catalog->Read(json{{"configs",
                        {{"advertisementConfig", {{"type", "Adapters.AdNetwork.AdNetworkConfig"}}},
                         {"analyticsConfig", {{"type", "Adapters.TallyAnalytics.TallyConfig"}}}}}});
    Load(std::move(catalog));

    EXPECT_NE(ConfigsCatalogsManager::GetConfig<Adapters::AdNetwork::AdNetworkConfig>(), nullptr);
    EXPECT_NE(ConfigsCatalogsManager::GetConfig<Adapters::TallyAnalytics::TallyConfig>(), nullptr);
    // The stored object is an AdNetworkConfig. Lookup goes by that exact type, so asking for its
    // more general type finds nothing, even though a derived object is present.
    EXPECT_EQ(ErrorOf([] { ConfigsCatalogsManager::GetConfig<Adapters::AdvertisementConfig>(); }),
              "Requested config with type   Adapters.AdvertisementConfig   does not exists in any "
              "configs "
              "catalogs!");
}

TEST_F(ConfigsCatalogsManagerTest, MissingConfigNamesTheTypeInTheFixedMessage) {
    json configs = FullGameConfigs(true);
    // The rest of the catalogue loads normally, so the failure belongs to the lookup of the one
    // absent type and not to the load.
    configs.erase("gameConfig");
    Load(GameCatalog("only", false, configs));
    EXPECT_EQ(ErrorOf([] { ConfigsCatalogsManager::GetConfig<GameConfig>(); }),
              "Requested config with type   GameConfig   does not exists in any configs catalogs!");
}

TEST_F(ConfigsCatalogsManagerTest, AskingBeforeLoadingGivesTheSameMessage) {
    // Nothing is loaded here. A config lookup throws in that state, while a catalogue lookup
    // answers null, so callers have to handle the two differently.
    EXPECT_EQ(ErrorOf([] { ConfigsCatalogsManager::GetConfig<GameConfig>(); }),
              "Requested config with type   GameConfig   does not exists in any configs catalogs!");
    EXPECT_EQ(ConfigsCatalogsManager::GetCatalog<GameConfigsCatalog>(), nullptr);
}

TEST_F(ConfigsCatalogsManagerTest, NoCatalogueFails) {
    EXPECT_EQ(
        ErrorOf([] {
            // An explicitly empty list selects the overload that takes catalogues, so no folder is
            // searched.
            ConfigsCatalogsManager::LoadCatalogs(std::vector<std::unique_ptr<ConfigsCatalog>>{});
        }),
        "No catalogs found at any Resource folder root");
}

TEST_F(ConfigsCatalogsManagerTest, CatalogueTypeWithoutConfigFieldsNamesTheAsset) {
    auto catalog = std::make_unique<OnlyDistantFieldsCatalog>();
    // The name is set by hand because nothing is read from a file, and the error has to quote it.
    catalog->name("odd.catalog.json");
    try {
        Load(std::move(catalog));
        FAIL() << "loaded";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Catalog odd.catalog.json does not have any configs!");
    }
}

TEST_F(ConfigsCatalogsManagerTest, TwoConfigsOfOneTypeInACatalogueFailItsLoad) {
    auto catalog = std::make_unique<TwoAnalyticsCatalog>();
    // Reading is outside the try block because it must succeed: each field is valid by itself. The
    // clash appears when the manager indexes configs by concrete type.
    catalog->Read(json{{"name", "twins"},
                       {"configs",
                        {{"first", {{"type", "Adapters.TallyAnalytics.TallyConfig"}}},
                         {"second", {{"type", "Adapters.TallyAnalytics.TallyConfig"}}}}}});
    try {
        Load(std::move(catalog));
        FAIL() << "loaded";
    } catch (const std::exception& e) {
        EXPECT_NE(
            std::string(e.what()).find("two configs of type Adapters.TallyAnalytics.TallyConfig"),
            std::string::npos)
            << e.what();
    }
}

// Asset mistakes are set-up faults: each is refused with a message that says what is wrong.
struct BadAssetCase {
    const char* name;
    json asset;
    // A part of the message, matched as a substring, so the text around it may change without
    // breaking the case.
    const char* expected;
};

class BadCatalogueAsset : public ::testing::TestWithParam<BadAssetCase> {};

TEST_P(BadCatalogueAsset, IsRefusedWithAClearMessage) {
    auto catalog = Core::Configs::CatalogTypes::Find("GameConfigsCatalog")->create();
    try {
        // The exception must be a runtime_error; another type would escape the handler and fail
        // the test.
        catalog->Read(GetParam().asset);
        FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().expected), std::string::npos) << e.what();
    }
}

// The cases go from the outside in: an unknown field name, an unknown type, a known type the field
// does not accept, a wrong kind of value, a missing type, then numbers. 1e10 is whole but beyond
// the field's range, 2.5 has a fraction, and 4294967296 is 2^32, which a plain cast to 32 bits
// would turn into 0.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, BadCatalogueAsset,
    ::testing::Values(
        BadAssetCase{"UnknownField", json{{"configs", {{"gameConfg", {{"type", "GameConfig"}}}}}},
                     "\"gameConfg\" is no config field of GameConfigsCatalog"},
        BadAssetCase{"UnknownType", json{{"configs", {{"gameConfig", {{"type", "NoSuchConfig"}}}}}},
                     "names unknown type NoSuchConfig"},
        BadAssetCase{"WrongType", json{{"configs", {{"gameConfig", {{"type", "DebugLogConfig"}}}}}},
                     "of type DebugLogConfig is no GameConfig"},
        BadAssetCase{
            "WrongKind",
            json{{"configs",
                  {{"debugLogConfig", {{"type", "DebugLogConfig"}, {"saveAndLoadData", "yes"}}}}}},
            "field \"saveAndLoadData\" has the wrong kind of value"},
        BadAssetCase{"NoType", json{{"configs", {{"gameConfig", json::object()}}}},
                     "needs an object with a \"type\""},
        // Numbers are checked against the field before they are converted.
        BadAssetCase{
            "IntegerFieldBeyondItsRange",
            json{{"configs",
                  {{"advertisementRewardConfig",
                    {{"type", "AdvertisementRewardConfig"}, {"LevelCompleteMoneyReward", 1e10}}}}}},
            "config \"advertisementRewardConfig\": field \"LevelCompleteMoneyReward\": "
            "expected an integer"},
        BadAssetCase{"IntegerFieldGivenAFraction",
                     json{{"configs",
                           {{"advertisementRewardConfig",
                             {{"type", "AdvertisementRewardConfig"}, {"StoreMoneyReward", 2.5}}}}}},
                     "field \"StoreMoneyReward\": expected an integer, got 2.5"},
        BadAssetCase{
            "IntegerFieldBeyondInt",
            json{{"configs",
                  {{"advertisementRewardConfig",
                    {{"type", "AdvertisementRewardConfig"}, {"StoreMoneyReward", 4294967296LL}}}}}},
            "field \"StoreMoneyReward\": integer 4294967296 is out of range"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdaptersConfigTest, NegativeNumberForAnUnsignedFieldIsRefusedNotWrapped) {
    auto catalog = Core::Configs::CatalogTypes::Find("Adapters.AdaptersConfigsCatalog")->create();
    // A plain conversion of -1 to an unsigned type wraps to its largest value, a huge timeout, so
    // the reader has to check the sign before converting.
    const json asset{
        {"configs",
         {{"analyticsConfig",
           {{"type", "Adapters.TallyAnalytics.TallyConfig"}, {"sessionTimeoutSec", -1}}}}}};
    try {
        catalog->Read(asset);
        FAIL() << "-1 was taken for an unsigned number of seconds";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(
                      "config \"analyticsConfig\": field \"sessionTimeoutSec\": integer -1 is "
                      "out of range"),
                  std::string::npos)
            << e.what();
    }
}

TEST(GameLevelTest, EntryWithoutTemplateFailsWithTheFixedMessage) {
    // A default-built level has no schema reference, so the accessor itself must throw.
    Core::GameLevels::GameLevel level;
    EXPECT_THROW(
        {
            try {
                level.LevelSchema();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "GameLevel does not contain reference to LevelSchema!");
                // Rethrown so that EXPECT_THROW still sees the exception: the inner handler checks
                // the text, the outer macro checks that something was thrown and its type.
                throw;
            }
        },
        std::runtime_error);
}

}  // namespace

namespace {

// A catalogue in the assets folder whose audio config names a clip: loaded as the game loads
// it, so the message can name the file.
struct ClipReferenceCase {
    const char* name;
    json audioConfig;
    const char* field;  // as the message names it; empty: the catalogue loads
    const char* asset;
};

// GoogleTest finds this overload by argument type and prints the case by its name instead of
// dumping the bytes of the struct.
void PrintTo(const ClipReferenceCase& c, std::ostream* os) {
    *os << c.name;
}

class ConfigClipReference : public ::testing::TestWithParam<ClipReferenceCase> {
protected:
    // The test loads into the static manager, so its catalogues must not outlive the case.
    void TearDown() override { ConfigsCatalogsManager::Reset(); }
};

TEST_P(ConfigClipReference, AMissingClipFailsTheLoadNamingFileFieldAndAsset) {
    rs_test::LogCapture log;
    rs_test::TempDir assets;
    json configs = FullGameConfigs(true);
    configs["audioConfig"] = GetParam().audioConfig;
    const json catalogue = {
        {"type", "GameConfigsCatalog"}, {"selected", true}, {"configs", configs}};
    // The file must be in place and the root set before loading, since LoadCatalogs without
    // arguments looks the catalogues up in the resources folder.
    rs_test::TempDir::Write(assets / "configs/game.catalog.json", catalogue.dump());
    engine::Resources::SetRoot(assets.path());
    // Stays empty when loading succeeds, which is what the case without a clip expects.
    std::string error;
    try {
        ConfigsCatalogsManager::LoadCatalogs();
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (std::string(GetParam().field).empty()) {
        EXPECT_EQ(error, "");
        return;
    }
    EXPECT_NE(error.find("configs/game.catalog.json"), std::string::npos) << error;
    // The quotes are part of the search, so a message naming just "buttonSound" would not pass for
    // "buttonSound.clip".
    EXPECT_NE(error.find(std::string("\"") + GetParam().field + "\""), std::string::npos) << error;
    EXPECT_NE(error.find(std::string("\"") + GetParam().asset + "\""), std::string::npos) << error;
}

// No sound file is written to the folder, so whatever clip a case names is missing. A clip inside
// a nested object is reported by its path, outer field first, while a config that names no clip
// loads without error.
INSTANTIATE_TEST_SUITE_P(
    Clips, ConfigClipReference,
    ::testing::Values(
        ClipReferenceCase{"NoClipNamed", {{"type", "Core.Audio.AudioConfig"}}, "", ""},
        ClipReferenceCase{"MissingMusic",
                          {{"type", "Core.Audio.AudioConfig"}, {"winMusic", "sounds/win.wav"}},
                          "winMusic",
                          "sounds/win.wav"},
        ClipReferenceCase{"MissingButtonSound",
                          {{"type", "Core.Audio.AudioConfig"},
                           {"buttonSound", {{"clip", "sounds/click.wav"}, {"volume", 1.0}}}},
                          "buttonSound.clip",
                          "sounds/click.wav"}),
    [](const ::testing::TestParamInfo<ClipReferenceCase>& info) {
        return std::string(info.param.name);
    });

}  // namespace
