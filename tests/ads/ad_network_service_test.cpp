/*
 * Checks which ad unit identifiers and test devices the ad network service chooses, and what it
 * logs and calls back. The Initialize tests load configuration first, build a service whose log
 * callback appends to a vector, and then compare the collected lines and the completion flag.
 * Loaded catalogues are shared by the whole process, so the two fixtures and the
 * shipped-configuration test reset them afterwards. The remaining tests use the configuration type
 * or the service directly, without loading a catalogue.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "ad_test_support.h"
#include "engine/assets/resources.h"
#include "src/ads/ad_network_service.h"

using Adapters::AdNetwork::AdNetworkConfig;
using Adapters::AdNetwork::AdNetworkService;
using Adapters::AdNetwork::AdPlatform;
using Core::Configs::ConfigsCatalogsManager;
using nlohmann::json;

namespace {

// Gives the whole text when it has no newline. A text ending in a newline gives an empty string,
// so a report that gained a trailing newline would fail the comparison.
std::string LastLine(const std::string& text) {
    const auto cut = text.rfind('\n');
    return cut == std::string::npos ? text : text.substr(cut + 1);
}

struct IdentifierCase {
    const char* name;
    json android;
    json ios;
    bool useTest;
    AdPlatform platform;
    std::string bannerLine;  // the "Banner=[...]" line of the report
    std::string lastLine;
};

void PrintTo(const IdentifierCase& c, std::ostream* os) {
    *os << c.name;
}

class AdNetworkIdentifierChoice : public ::testing::TestWithParam<IdentifierCase> {
protected:
    ~AdNetworkIdentifierChoice() override { ConfigsCatalogsManager::Reset(); }
};

TEST_P(AdNetworkIdentifierChoice, ReportsTheChosenUnitsAndTestDevice) {
    const IdentifierCase& c = GetParam();
    ads_test::LoadAdaptersCatalogue(
        {{"advertisementConfig", ads_test::AdNetworkAsset(c.android, c.ios, c.useTest)}});
    std::vector<std::string> lines;
    // The callback gets a view, so each message is copied into a string; the vector is declared
    // first and outlives the service that refers to it.
    AdNetworkService service([&](std::string_view m) { lines.emplace_back(m); }, c.platform);
    bool completed = false;

    service.Initialize([&] { completed = true; });

    ASSERT_EQ(lines.size(), 1u);
    const std::string& report = lines[0];
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(report.rfind("AdNetworkService() Configure with data:\n", 0), 0u) << report;
    // The newlines on both sides demand a whole line that is neither first nor last. That holds
    // for the banner line, and one case looks for the interstitial line here instead.
    EXPECT_NE(report.find("\n" + c.bannerLine + "\n"), std::string::npos) << report;
    EXPECT_EQ(LastLine(report), c.lastLine);
    EXPECT_TRUE(completed);
}

const json kEmpty = ads_test::Units("", "", "");
const json kOwnAndroid = ads_test::Units("own/a/banner", "own/a/inter", "own/a/rewarded");
const json kOwnIos = ads_test::Units("own/i/banner", "own/i/inter", "own/i/rewarded");
// Repeats the upper-case Android device identifier that AdNetworkAsset writes, so the two must
// change together.
const char* kAndroidDevice = "isTest=True [A1B2C3D4E5F60718293A4B5C6D7E8F90]";

// Case names become part of the test names, so they must be unique and made of letters and digits.
// The cases expect a test device exactly where they expect sample units.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdNetworkIdentifierChoice,
    ::testing::Values(
        IdentifierCase{"OwnEmptyGivesSamplesAndTestDevice", kEmpty, kEmpty, false,
                       AdPlatform::Android, "Banner=[sample/android/banner]", kAndroidDevice},
        IdentifierCase{"OwnFilledGivesOwnAndNoDevice", kOwnAndroid, kEmpty, false,
                       AdPlatform::Android, "Banner=[own/a/banner]", "isTest=False []"},
        IdentifierCase{"OneOwnEmptyGivesTheWholeSampleSet",
                       ads_test::Units("own/a/banner", "", "own/a/rewarded"), kEmpty, false,
                       AdPlatform::Android, "Interstitial=[sample/android/interstitial]",
                       kAndroidDevice},
        IdentifierCase{"SamplesAskedForDespiteOwn", kOwnAndroid, kEmpty, true, AdPlatform::Android,
                       "Banner=[sample/android/banner]", kAndroidDevice},
        IdentifierCase{"IosOwnEmptyGivesIosSamples", kOwnAndroid, kEmpty, false, AdPlatform::IOS,
                       "Banner=[sample/ios/banner]",
                       "isTest=True [a1b2c3d4e5f60718293a4b5c6d7e8f90]"},
        IdentifierCase{"IosOwnFilled", kEmpty, kOwnIos, false, AdPlatform::IOS,
                       "Banner=[own/i/banner]", "isTest=False []"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdNetworkIdentifiers, OneOwnEmptyIsAWholeSampleSetNotAMix) {
    AdNetworkConfig config;
    config.androidIdentifiersSet = {"own/banner", "", "own/rewarded"};
    // One own unit is empty, so the own banner and rewarded names must be dropped too: a mix would
    // put own/banner beside a sample interstitial.
    const auto set = config.GetIdentifiersSet(AdPlatform::Android);
    ASSERT_TRUE(set.has_value());
    EXPECT_EQ(set->banner, "sample/android/banner");
    EXPECT_EQ(set->interstitial, "sample/android/interstitial");
    EXPECT_EQ(set->rewarded, "sample/android/rewarded");
}

TEST(AdNetworkIdentifiers, SamplesAreBuiltAnewOnEachCall) {
    auto first = AdNetworkConfig::AndroidIdentifiersSetTest();
    first.banner = "changed";
    EXPECT_EQ(AdNetworkConfig::AndroidIdentifiersSetTest().banner, "sample/android/banner");
    EXPECT_EQ(AdNetworkConfig::IOSIdentifiersSetTest().rewarded, "sample/ios/rewarded");
}

class AdNetworkInitialize : public ::testing::Test {
protected:
    ~AdNetworkInitialize() override { ConfigsCatalogsManager::Reset(); }

    // The callback holds this fixture's address, so the service must not outlive the fixture; the
    // tests keep it as a local.
    AdNetworkService Service(AdPlatform platform = AdPlatform::Android) {
        return AdNetworkService([this](std::string_view m) { lines.emplace_back(m); }, platform);
    }

    std::vector<std::string> lines;
    bool completed = false;
};

TEST_F(AdNetworkInitialize, WithoutItsConfigSaysSoAndNeverCompletes) {
    // A catalogue is loaded but holds only an analytics entry, so it is the lookup of the ad
    // configuration that finds nothing, not the loading that fails.
    ads_test::LoadAdaptersCatalogue(
        {{"analyticsConfig", {{"type", "Adapters.PallixAnalytics.PallixConfig"}}}});
    AdNetworkService service = Service();
    service.Initialize([this] { completed = true; });
    EXPECT_EQ(lines, std::vector<std::string>{
                         "<color=#BF5846>AdNetworkService waring AdNetworkConfig was not found!"});
    EXPECT_FALSE(completed);
}

TEST_F(AdNetworkInitialize, OnAPlatformWithoutIdentifiersSaysSoAndNeverCompletes) {
    ads_test::LoadAdaptersCatalogue(
        {{"advertisementConfig", ads_test::AdNetworkAsset(ads_test::Units("", "", ""),
                                                          ads_test::Units("", "", ""), false)}});
    // The same empty units would give samples on Android or iOS; this platform has neither set, so
    // Initialize logs one line and does not complete.
    AdNetworkService service = Service(AdPlatform::Other);
    service.Initialize([this] { completed = true; });
    EXPECT_EQ(lines, std::vector<std::string>{
                         "AdNetworkService() No configure data available on this platform"});
    EXPECT_FALSE(completed);
}

TEST_F(AdNetworkInitialize, SamplesWithAnEmptyDeviceListReportNoTestDevice) {
    json asset =
        ads_test::AdNetworkAsset(ads_test::Units("", "", ""), ads_test::Units("", "", ""), false);
    // Replaces the helper's single device with an empty list. Sample units are still chosen, but
    // the report must then end in isTest=False [], unlike the isTest=True of the cases with a
    // device.
    asset["_testDeviceIdentifiersAndroid"] = json::array();
    ads_test::LoadAdaptersCatalogue({{"advertisementConfig", asset}});
    AdNetworkService service = Service();
    service.Initialize(nullptr);  // no callback: nothing to call
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0],
              "AdNetworkService() Configure with data:\nBanner=[sample/android/banner]\n"
              "Interstitial=[sample/android/interstitial]\nRewarded=[sample/android/rewarded]\n"
              "isTest=False []");
}

TEST(AdNetworkOperations, LogTheirNamesAndCompleteAtOnce) {
    std::vector<std::string> lines;
    // No configuration is loaded and Initialize is not called: the operations below need neither.
    AdNetworkService service([&](std::string_view m) { lines.emplace_back(m); });
    int completions = 0;
    int failures = 0;
    auto done = [&] { ++completions; };
    auto fail = [&] { ++failures; };

    service.CreateBannerAdOnTop(done, fail);
    service.CreateBannerAdOnBottom(done, fail);
    service.BannerShow(true);
    service.CreateInterstitialAd(done, fail);
    service.ShowInterstitial(done);
    service.CreateRewardedAd(done, fail);
    service.SetBannerPositionToTop();
    service.SetBannerPositionToBottom();
    // Marker values that must come back unchanged from GetBannerSize.
    float w = 3.0f;
    float h = 4.0f;
    service.GetBannerSize(w, h);
    service.DisableBannerAndInterstitialAd();

    // Two banner creations, the interstitial creation and showing, and the rewarded creation each
    // call done once.
    EXPECT_EQ(completions, 5);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(w, 3.0f);
    EXPECT_EQ(h, 4.0f);
    // The position setters and GetBannerSize log nothing, while DisableBannerAndInterstitialAd
    // accounts for the last three lines, its own and the two destroy calls.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "AdNetworkService.CreateBannerAdOnTop()",
                         "AdNetworkService.CreateBannerAdOnBottom()",
                         "AdNetworkService.BannerShow()",
                         "AdNetworkService.CreateInterstitialAd()",
                         "AdNetworkService.ShowInterstitial()",
                         "AdNetworkService.CreateRewardedAd()",
                         "AdNetworkService.DisableBannerAndInterstitialAd()",
                         "AdNetworkService.DestroyBannerAd()",
                         "AdNetworkService.DestroyInterstitial()",
                     }));
}

TEST(AdNetworkOperations, RewardedShowReportsTheRewardOnlyToAGivenCallback) {
    std::vector<std::string> lines;
    AdNetworkService service([&](std::string_view m) { lines.emplace_back(m); });
    service.ShowRewardedAd(nullptr);
    EXPECT_EQ(lines, std::vector<std::string>{"AdNetworkService.ShowRewardedAd()"});
    bool earned = false;
    service.ShowRewardedAd([&](bool reward) { earned = reward; });
    EXPECT_TRUE(earned);
}

// The shipped configuration: no own units, one test device per platform in the form each
// platform uses.
TEST(ShippedAdNetworkConfig, HasNoOwnUnitsAndOneTestDevicePerPlatform) {
    engine::Resources::SetRoot(RS_ASSETS_DIR);
    ConfigsCatalogsManager::LoadCatalogs();
    const AdNetworkConfig* config = ConfigsCatalogsManager::GetConfig<AdNetworkConfig>();
    EXPECT_FALSE(config->androidIdentifiersSet.IsFilled());
    EXPECT_EQ(config->androidIdentifiersSet.banner, "");
    EXPECT_EQ(config->iOSIdentifiersSet.rewarded, "");
    EXPECT_FALSE(config->useTestIdentifiersInstead);
    ASSERT_EQ(config->_testDeviceIdentifiersAndroid.size(), 1u);
    ASSERT_EQ(config->_testDeviceIdentifiersIOS.size(), 1u);
    // regex_match needs the whole string to fit, so each identifier is exactly 32 hexadecimal
    // digits, upper case on Android and lower case on iOS.
    EXPECT_TRUE(
        std::regex_match(config->_testDeviceIdentifiersAndroid[0], std::regex("[0-9A-F]{32}")));
    EXPECT_TRUE(std::regex_match(config->_testDeviceIdentifiersIOS[0], std::regex("[0-9a-f]{32}")));
    // No fixture does this here. The config pointer came from the manager, so it is not used past
    // this point.
    ConfigsCatalogsManager::Reset();
}

}  // namespace
