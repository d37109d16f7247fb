#pragma once

#include <functional>

namespace Core::Advertisement {

// What an ad network adapter offers the advertisement flow. Callbacks may be empty; an adapter
// calls the ones it is given on the thread that runs the pipeline, because they change entities.
class IAdvertisementService {
public:
    using Callback = std::function<void()>;
    using RewardCallback = std::function<void(bool rewardEarned)>;

    virtual ~IAdvertisementService() = default;

    virtual void Initialize(Callback complete) = 0;
    virtual void CreateBannerAdOnTop(Callback complete, Callback failed) = 0;
    virtual void CreateBannerAdOnBottom(Callback complete, Callback failed) = 0;
    virtual void DestroyBannerAd() = 0;
    virtual void BannerShow(bool isShow) = 0;
    virtual void SetBannerPositionToTop() = 0;
    virtual void SetBannerPositionToBottom() = 0;
    virtual void GetBannerSize(float& w, float& h) = 0;
    virtual void CreateInterstitialAd(Callback complete, Callback failed) = 0;
    virtual void ShowInterstitial(Callback complete) = 0;
    virtual void DestroyInterstitial() = 0;
    virtual void CreateRewardedAd(Callback complete, Callback failed) = 0;
    virtual void ShowRewardedAd(RewardCallback complete) = 0;
    virtual void DisableBannerAndInterstitialAd() = 0;
};

}  // namespace Core::Advertisement
