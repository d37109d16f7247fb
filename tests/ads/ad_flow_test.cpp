/*
 * Runs the advertisement pipeline frame by frame and checks the states and requests on the banner,
 * interstitial and rewarded entities. The service behind it is either the ad network adapter,
 * whose messages are recorded in `calls`, or PendingService, which records there too and holds its
 * load callbacks for the test to run. A test starts the pipeline, raises requests on entities and
 * runs frames. Where it has to see a component that lasts one frame, it calls Execute and Cleanup
 * separately.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ad_test_support.h"
#include "ecs/systems.h"
#include "generated/cleanup_systems.h"
#include "generated/contexts.h"
#include "src/ads/ad_network_service.h"
#include "src/ads/advertisements_systems.h"

using Core::Advertisement::AdvertisementsSystems;
using Core::Advertisement::AdvertisementState;
using Core::Advertisement::IAdvertisementService;

namespace {

// A service whose loads wait until the test answers them; everything else completes at once.
class PendingService final : public IAdvertisementService {
public:
    // Borrowed from the fixture, so the list has to outlive the service.
    std::vector<std::string>* calls;
    // One pair serves all kinds, and each new load overwrites it. After the first frame it belongs
    // to the rewarded load, the last one asked for.
    Callback pendingComplete;
    Callback pendingFailed;

    explicit PendingService(std::vector<std::string>* c) : calls(c) {}

    // Answers inside the call, so the service counts as initialized before any frame has run.
    void Initialize(Callback complete) override { complete(); }
    void CreateBannerAdOnTop(Callback c, Callback f) override { Pend("banner top", c, f); }
    void CreateBannerAdOnBottom(Callback c, Callback f) override { Pend("banner bottom", c, f); }
    void DestroyBannerAd() override {}
    void BannerShow(bool) override { calls->push_back("banner show"); }
    void SetBannerPositionToTop() override {}
    void SetBannerPositionToBottom() override {}
    void GetBannerSize(float&, float&) override {}
    void CreateInterstitialAd(Callback c, Callback f) override { Pend("interstitial load", c, f); }
    void ShowInterstitial(Callback complete) override {
        calls->push_back("interstitial show");
        complete();
    }
    void DestroyInterstitial() override {}
    void CreateRewardedAd(Callback c, Callback f) override { Pend("rewarded load", c, f); }
    void ShowRewardedAd(RewardCallback complete) override {
        calls->push_back("rewarded show");
        // Reports false, which tells this result apart from the true that the ad network adapter
        // gives in the reward test.
        complete(false);
    }
    void DisableBannerAndInterstitialAd() override { calls->push_back("disable"); }

private:
    // Records the load and runs neither callback, which leaves the kind in Loading until the test
    // answers.
    void Pend(const char* what, Callback c, Callback f) {
        calls->push_back(what);
        pendingComplete = std::move(c);
        pendingFailed = std::move(f);
    }
};

class AdFlowTest : public ::testing::Test {
protected:
    ~AdFlowTest() override {
        // The pipeline goes first. Members are destroyed in reverse order, so without this `calls`
        // would be gone before the systems whose service writes to it.
        pipeline.reset();
        // The catalogue is shared by the whole process; without the reset, the next test would
        // start with this one's entries.
        Core::Configs::ConfigsCatalogsManager::Reset();
    }

    // The flow over the ad network adapter, with its diagnostics recorded.
    void StartWithAdNetwork() {
        // The catalogue is filled before Start because the service is initialized in there.
        // Without this entry the flow never starts, as a later test shows.
        ads_test::LoadAdaptersCatalogue(
            {{"advertisementConfig",
              ads_test::AdNetworkAsset(ads_test::Units("", "", ""), ads_test::Units("", "", ""),
                                       false)}});
        Start(std::make_unique<Adapters::AdNetwork::AdNetworkService>(
            [this](std::string_view m) { calls.emplace_back(m); }));
    }

    PendingService& StartWithPendingService() {
        auto service = std::make_unique<PendingService>(&calls);
        // Taken before the move empties the pointer; it must not be used once the pipeline is
        // reset.
        PendingService& ref = *service;
        Start(std::move(service));
        return ref;
    }

    void Start(std::unique_ptr<IAdvertisementService> service) {
        pipeline = std::make_unique<ecs::Systems>();
        pipeline->Add(std::make_unique<AdvertisementsSystems>(contexts.advertisement, contexts.game,
                                                              std::move(service)));
        pipeline->Add(std::make_unique<AdvertisementCleanupSystems>(contexts));
        pipeline->Add(std::make_unique<GameCleanupSystems>(contexts));
        pipeline->Initialize();
    }

    // Cleanup follows Execute at once, so a reward result is already gone when this returns.
    void Frame() {
        pipeline->Execute();
        pipeline->Cleanup();
    }

    // These dereference without a test, so they may be called only after Start, which builds the
    // flow and its three entities.
    AdvertisementEntity& banner() { return *contexts.advertisement.bannerAdEntity(); }
    AdvertisementEntity& interstitial() { return *contexts.advertisement.interstitialAdEntity(); }
    AdvertisementEntity& rewarded() { return *contexts.advertisement.rewardedAdEntity(); }

    static AdvertisementState StateOf(AdvertisementEntity& e) {
        // EXPECT does not stop the test, so a missing state is reported and Disabled returned in
        // its place rather than reading a component that is not there.
        EXPECT_TRUE(e.hasAdvertisementState());
        return e.hasAdvertisementState() ? e.advertisementState()->value
                                         : AdvertisementState::Disabled;
    }

    int CountCalls(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls) {
            // The whole text has to match, so an expected call is written exactly as the service
            // records it.
            n += c == call ? 1 : 0;
        }
        return n;
    }

    Contexts contexts;
    std::unique_ptr<ecs::Systems> pipeline;
    std::vector<std::string> calls;
};

TEST_F(AdFlowTest, BuildingMakesTheServiceAndTheThreeKindsWithoutState) {
    StartWithPendingService();
    EXPECT_TRUE(contexts.advertisement.hasService());
    // The mark is on the two kinds that a disable request stops. The rewarded kind goes without it
    // and keeps working after such a request.
    EXPECT_TRUE(banner().isDeactivatingAd());
    EXPECT_TRUE(interstitial().isDeactivatingAd());
    EXPECT_FALSE(rewarded().isDeactivatingAd());
    // The state arrives with the first frame, not with the building.
    EXPECT_FALSE(banner().hasAdvertisementState());
    // The adapter answered from inside Initialize, before any frame.
    EXPECT_TRUE(contexts.advertisement.serviceEntity()->isAdvertisementServiceInitialized());
}

TEST_F(AdFlowTest, FirstFrameLoadsInterstitialAndRewardedButNotTheBanner) {
    StartWithAdNetwork();
    Frame();
    EXPECT_EQ(StateOf(interstitial()), AdvertisementState::Ready);
    EXPECT_EQ(StateOf(rewarded()), AdvertisementState::Ready);
    EXPECT_EQ(StateOf(banner()), AdvertisementState::NotLoad);
    // The banner's load request stays raised, because the load also needs a position.
    EXPECT_TRUE(banner().requestLoadAdvertisement());
    EXPECT_FALSE(interstitial().requestLoadAdvertisement());
    EXPECT_EQ(CountCalls("AdNetworkService.CreateInterstitialAd()"), 1);
    EXPECT_EQ(CountCalls("AdNetworkService.CreateRewardedAd()"), 1);
    EXPECT_EQ(CountCalls("AdNetworkService.CreateBannerAdOnTop()") +
                  CountCalls("AdNetworkService.CreateBannerAdOnBottom()"),
              0);
}

struct BannerCase {
    const char* name;
    bool top;
    bool bottom;
    const char* call;
};

// GoogleTest finds this function by its name and prints a failing case with it, instead of the
// bytes of the struct.
void PrintTo(const BannerCase& c, std::ostream* os) {
    *os << c.name;
}

class BannerPositionTest : public AdFlowTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerPositionTest, APositionRequestLoadsTheBannerThere) {
    StartWithAdNetwork();
    Frame();
    banner().requestBannerPositionOnTop(GetParam().top);
    banner().requestBannerPositionOnBottom(GetParam().bottom);
    Frame();
    EXPECT_EQ(StateOf(banner()), AdvertisementState::Ready);
    EXPECT_FALSE(banner().requestLoadAdvertisement());
    EXPECT_EQ(CountCalls(GetParam().call), 1);
    // Both calls are summed, so a load at the other position as well would fail the test.
    EXPECT_EQ(CountCalls("AdNetworkService.CreateBannerAdOnTop()") +
                  CountCalls("AdNetworkService.CreateBannerAdOnBottom()"),
              1);
    EXPECT_FALSE(banner().requestBannerPositionOnTop());
    EXPECT_FALSE(banner().requestBannerPositionOnBottom());
}

// The third case asks for both positions at once and fixes the rule that the bottom wins. The case
// names become part of the test names, so they have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, BannerPositionTest,
                         ::testing::Values(BannerCase{"Top", true, false,
                                                      "AdNetworkService.CreateBannerAdOnTop()"},
                                           BannerCase{"Bottom", false, true,
                                                      "AdNetworkService.CreateBannerAdOnBottom()"},
                                           BannerCase{"BothGiveBottom", true, true,
                                                      "AdNetworkService.CreateBannerAdOnBottom()"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdFlowTest, APositionRequestInAnotherStateDoesNothingAndIsGoneAfterTheFrame) {
    StartWithAdNetwork();
    Frame();
    banner().requestBannerPositionOnTop(true);
    Frame();  // loads: Ready
    // The banner is Ready by now, so neither the position nor the plain load request may start a
    // second load.
    banner().requestBannerPositionOnTop(true);
    banner().requestLoadAdvertisement(true);
    Frame();
    EXPECT_EQ(CountCalls("AdNetworkService.CreateBannerAdOnTop()"), 1);
    EXPECT_EQ(StateOf(banner()), AdvertisementState::Ready);
    EXPECT_FALSE(banner().requestBannerPositionOnTop());
}

TEST_F(AdFlowTest, RewardResultReachesEveryWaitingEntityAndIsGoneAfterTheFrame) {
    StartWithAdNetwork();
    Frame();
    GameEntity* first = contexts.game.CreateEntity();
    GameEntity* second = contexts.game.CreateEntity();
    GameEntity* bystander = contexts.game.CreateEntity();
    first->isAdsGameShowRequest(true);
    second->isAdsGameShowRequest(true);
    // Carries some other component but no show request, so the result has to pass it by.
    bystander->isShape(true);
    rewarded().requestShowAdvertisement(true);

    // Execute runs alone here, because Cleanup would remove the results before they could be read.
    pipeline->Execute();
    for (GameEntity* e : {first, second}) {
        // ASSERT, because the next line dereferences the result.
        ASSERT_TRUE(e->hasAdsRewardResult());
        EXPECT_TRUE(e->adsRewardResult()->value);
        EXPECT_FALSE(e->isAdsGameShowRequest());
    }
    EXPECT_FALSE(bystander->hasAdsRewardResult());
    EXPECT_FALSE(rewarded().requestShowAdvertisement());
    // Shown, then reloaded in the same frame because the loading systems run after the shows.
    EXPECT_EQ(StateOf(rewarded()), AdvertisementState::Ready);
    // One load comes from the first frame and one from the reload after the show.
    EXPECT_EQ(CountCalls("AdNetworkService.CreateRewardedAd()"), 2);
    pipeline->Cleanup();

    EXPECT_FALSE(first->hasAdsRewardResult());
    EXPECT_FALSE(second->hasAdsRewardResult());
}

TEST_F(AdFlowTest, DisabledBlocksBannerAndInterstitialShowsButNotTheRewarded) {
    StartWithAdNetwork();
    Frame();
    // The banner is loaded first, so the disabling below is seen to act on a Ready banner and not
    // on one that never loaded.
    banner().requestBannerPositionOnBottom(true);
    Frame();
    contexts.advertisement.serviceEntity()->requestDisableAdvertisement(true);
    Frame();
    EXPECT_EQ(StateOf(banner()), AdvertisementState::Disabled);
    EXPECT_EQ(StateOf(interstitial()), AdvertisementState::Disabled);
    EXPECT_EQ(StateOf(rewarded()), AdvertisementState::Ready);
    EXPECT_EQ(CountCalls("AdNetworkService.DisableBannerAndInterstitialAd()"), 1);
    EXPECT_FALSE(contexts.advertisement.serviceEntity()->requestDisableAdvertisement());

    banner().requestShowAdvertisement(true);
    interstitial().requestShowAdvertisement(true);
    // A load request must not bring a disabled kind back: the count of loads below stays at the
    // one from the first frame.
    interstitial().requestLoadAdvertisement(true);
    rewarded().requestShowAdvertisement(true);
    Frame();
    // A second frame would catch a show or load that was merely put off.
    Frame();
    EXPECT_EQ(CountCalls("AdNetworkService.BannerShow()"), 0);
    EXPECT_EQ(CountCalls("AdNetworkService.ShowInterstitial()"), 0);
    EXPECT_EQ(CountCalls("AdNetworkService.CreateInterstitialAd()"), 1);
    EXPECT_EQ(CountCalls("AdNetworkService.ShowRewardedAd()"), 1);
    EXPECT_EQ(StateOf(interstitial()), AdvertisementState::Disabled);
    EXPECT_TRUE(interstitial().requestShowAdvertisement()) << "the request waits, unserved";
}

TEST_F(AdFlowTest, ShownBannerStaysReadyAndShownInterstitialReloads) {
    StartWithAdNetwork();
    Frame();
    banner().requestBannerPositionOnTop(true);
    Frame();
    banner().requestShowAdvertisement(true);
    interstitial().requestShowAdvertisement(true);
    Frame();
    EXPECT_EQ(CountCalls("AdNetworkService.BannerShow()"), 1);
    EXPECT_EQ(CountCalls("AdNetworkService.ShowInterstitial()"), 1);
    // A shown banner stays usable and is not loaded again. A shown interstitial is used up, so its
    // Ready comes from a second load.
    EXPECT_EQ(StateOf(banner()), AdvertisementState::Ready);
    EXPECT_EQ(StateOf(interstitial()), AdvertisementState::Ready);
    EXPECT_EQ(CountCalls("AdNetworkService.CreateInterstitialAd()"), 2);
}

TEST_F(AdFlowTest, AShowRequestWaitsUntilTheKindIsReady) {
    PendingService& service = StartWithPendingService();
    Frame();
    EXPECT_EQ(StateOf(rewarded()), AdvertisementState::Loading);
    GameEntity* waiting = contexts.game.CreateEntity();
    waiting->isAdsGameShowRequest(true);
    rewarded().requestShowAdvertisement(true);
    Frame();
    // The request met a kind that was still Loading: nothing was shown, and the request outlived
    // the cleanup.
    EXPECT_EQ(CountCalls("rewarded show"), 0);
    EXPECT_TRUE(rewarded().requestShowAdvertisement());

    service.pendingComplete();  // the rewarded load (the last one asked for) completes
    // The callback changes the state directly, with no frame in between.
    EXPECT_EQ(StateOf(rewarded()), AdvertisementState::Ready);
    pipeline->Execute();
    EXPECT_EQ(CountCalls("rewarded show"), 1);
    ASSERT_TRUE(waiting->hasAdsRewardResult());
    // The waiting entity gets its answer even when that answer is false.
    EXPECT_FALSE(waiting->adsRewardResult()->value);
    pipeline->Cleanup();
}

TEST_F(AdFlowTest, AFailedLoadReturnsToNotLoadAndIsNotRetried) {
    PendingService& service = StartWithPendingService();
    Frame();
    service.pendingFailed();  // the rewarded load fails
    // Two more frames give a retry time to happen, and the load count must still be one.
    Frame();
    Frame();
    EXPECT_EQ(StateOf(rewarded()), AdvertisementState::NotLoad);
    EXPECT_FALSE(rewarded().requestLoadAdvertisement());
    EXPECT_EQ(CountCalls("rewarded load"), 1);

    // A fresh request is what starts another load. Nothing answers that one, so the state stays at
    // Loading.
    rewarded().requestLoadAdvertisement(true);
    Frame();
    EXPECT_EQ(CountCalls("rewarded load"), 2);
    EXPECT_EQ(StateOf(rewarded()), AdvertisementState::Loading);
}

TEST_F(AdFlowTest, WithoutItsConfigTheServiceNeverStartsTheFlow) {
    // The catalogue is filled, but without the advertisementConfig entry that StartWithAdNetwork
    // supplies.
    ads_test::LoadAdaptersCatalogue(
        {{"analyticsConfig", {{"type", "Adapters.PallixAnalytics.PallixConfig"}}}});
    Start(nullptr);  // the ad network adapter, built by the flow itself
    Frame();
    // Even with a show request raised, the kinds must stay without a state while the service is
    // not initialized.
    interstitial().requestShowAdvertisement(true);
    Frame();
    EXPECT_FALSE(contexts.advertisement.serviceEntity()->isAdvertisementServiceInitialized());
    EXPECT_FALSE(interstitial().hasAdvertisementState());
    EXPECT_FALSE(banner().hasAdvertisementState());
}

TEST_F(AdFlowTest, TheContextForgetsTheServiceWhenThePipelineGoes) {
    StartWithPendingService();
    // The contexts belong to the fixture and outlive the pipeline, so the flow has to take its
    // service out of them when it goes.
    pipeline.reset();
    EXPECT_FALSE(contexts.advertisement.hasService());
}

}  // namespace
