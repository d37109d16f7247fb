/*
 * Answers load and show requests on the spot: a method reports itself through the optional sink
 * and then runs the success callback, so the callback's code executes inside the caller's own
 * call. The failure callbacks are never used. Initialize alone reads the configuration, and it can
 * return without running its callback. Nothing is remembered between calls, so a show is answered
 * whether or not a load came before it.
 */
#include "src/ads/ad_network_service.h"

#include <exception>
#include <optional>
#include <vector>

#include "src/core/configs/configs_catalogs_manager.h"

namespace Adapters::AdNetwork {

namespace {

// Invoking an empty std::function throws, so this check lets callers pass no callback.
void Call(const Core::Advertisement::IAdvertisementService::Callback& callback) {
    if (callback) {
        callback();
    }
}

}  // namespace

// The view may point into a temporary string built for the call, so a sink that keeps the message
// must copy it.
void AdNetworkService::DebugLog(std::string_view message) const {
    if (debugSink_) {
        debugSink_(message);
    }
}

// `complete` runs only once an identifier set has been found; both early returns leave it
// uncalled, with the diagnostic as the only sign.
void AdNetworkService::Initialize(Callback complete) {
    // A missing config is the adapter's own diagnostic, not a failure of the start-up.
    AdNetworkConfig* config = nullptr;
    // A lookup that throws and one that returns null end in the same branch below.
    try {
        config = Core::Configs::ConfigsCatalogsManager::GetConfig<AdNetworkConfig>();
    } catch (const std::exception&) {
        config = nullptr;
    }
    if (config == nullptr) {
        DebugLog("<color=#BF5846>AdNetworkService waring AdNetworkConfig was not found!");
        return;
    }
    const std::optional<IdentifiersSet> set = config->GetIdentifiersSet(platform_);
    if (!set) {
        DebugLog("AdNetworkService() No configure data available on this platform");
        return;
    }
    const std::vector<std::string>* devices = config->GetTestDeviceIdentifier(platform_);
    // With the sample units in use and no test device listed there is simply no test device.
    std::string id;
    // Null here means that the configured units are in use. Only the first listed device is taken;
    // later entries have no effect.
    if (devices != nullptr && !devices->empty()) {
        id = devices->front();
    }
    // This follows from the device, not from the units: sample units with an empty device list are
    // reported as "isTest=False []".
    const bool isTest = !id.empty();
    DebugLog("AdNetworkService() Configure with data:\nBanner=[" + set->banner +
             "]\nInterstitial=[" + set->interstitial + "]\nRewarded=[" + set->rewarded + "]\n" +
             "isTest=" + (isTest ? "True" : "False") + " [" + id + "]");
    Call(complete);
}

void AdNetworkService::CreateBannerAdOnTop(Callback complete, Callback /*failed*/) {
    DebugLog("AdNetworkService.CreateBannerAdOnTop()");
    Call(complete);
}

void AdNetworkService::CreateBannerAdOnBottom(Callback complete, Callback /*failed*/) {
    DebugLog("AdNetworkService.CreateBannerAdOnBottom()");
    Call(complete);
}

void AdNetworkService::DestroyBannerAd() {
    DebugLog("AdNetworkService.DestroyBannerAd()");
}

void AdNetworkService::BannerShow(bool /*isShow*/) {
    DebugLog("AdNetworkService.BannerShow()");
}

// Neither reference is written, so the caller's own values stand and should be set beforehand.
void AdNetworkService::GetBannerSize(float& /*w*/, float& /*h*/) {}

void AdNetworkService::CreateInterstitialAd(Callback complete, Callback /*failed*/) {
    DebugLog("AdNetworkService.CreateInterstitialAd()");
    Call(complete);
}

// The callback has finished by the time this returns, so a caller must be ready for its state to
// change during the call.
void AdNetworkService::ShowInterstitial(Callback complete) {
    DebugLog("AdNetworkService.ShowInterstitial()");
    Call(complete);
}

void AdNetworkService::DestroyInterstitial() {
    DebugLog("AdNetworkService.DestroyInterstitial()");
}

void AdNetworkService::CreateRewardedAd(Callback complete, Callback /*failed*/) {
    DebugLog("AdNetworkService.CreateRewardedAd()");
    Call(complete);
}

// The argument true tells the caller that the reward was earned.
void AdNetworkService::ShowRewardedAd(RewardCallback complete) {
    DebugLog("AdNetworkService.ShowRewardedAd()");
    if (complete) {
        complete(true);
    }
}

// Produces three diagnostics in order: its own, then those of the two destroy calls.
void AdNetworkService::DisableBannerAndInterstitialAd() {
    DebugLog("AdNetworkService.DisableBannerAndInterstitialAd()");
    DestroyBannerAd();
    DestroyInterstitial();
}

}  // namespace Adapters::AdNetwork
