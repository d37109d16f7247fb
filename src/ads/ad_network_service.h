#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "src/ads/advertisement_service.h"
#include "src/core/configs/adapters_configs.h"

namespace Adapters::AdNetwork {

// The advertisement service of the ad network integration. It contacts no network: it picks the
// ad units and test devices for the platform from AdNetworkConfig and reports them, every load
// succeeds and every show completes before the call returns, and a rewarded advertisement always
// earns its reward. The configuration is read anew on each Initialize.
class AdNetworkService final : public Core::Advertisement::IAdvertisementService {
public:
    using DebugSink = std::function<void(std::string_view)>;

    AdNetworkService() = default;
    // The adapter's diagnostics go nowhere unless a sink is given (tests give one).
    explicit AdNetworkService(DebugSink debugSink, AdPlatform platform = CurrentAdPlatform())
        : debugSink_(std::move(debugSink)), platform_(platform) {}

    void Initialize(Callback complete) override;
    void CreateBannerAdOnTop(Callback complete, Callback failed) override;
    void CreateBannerAdOnBottom(Callback complete, Callback failed) override;
    void DestroyBannerAd() override;
    void BannerShow(bool isShow) override;
    void SetBannerPositionToTop() override {}
    void SetBannerPositionToBottom() override {}
    void GetBannerSize(float& w, float& h) override;
    void CreateInterstitialAd(Callback complete, Callback failed) override;
    void ShowInterstitial(Callback complete) override;
    void DestroyInterstitial() override;
    void CreateRewardedAd(Callback complete, Callback failed) override;
    void ShowRewardedAd(RewardCallback complete) override;
    void DisableBannerAndInterstitialAd() override;

private:
    void DebugLog(std::string_view message) const;

    DebugSink debugSink_;
    AdPlatform platform_ = CurrentAdPlatform();
};

}  // namespace Adapters::AdNetwork
