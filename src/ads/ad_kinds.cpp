/*
 * Fills the three records through which shared loading and show code can treat banner,
 * interstitial and rewarded advertisements alike. Each record joins a component flag and an entity
 * accessor to plain functions: one builds the matcher that triggers a load, the others pass the
 * request to the service. The ready and failed callbacks are moved straight on to the service,
 * which decides when they run.
 */
#include "src/ads/ad_kinds.h"

#include "generated/advertisement_components_lookup.h"
#include "generated/advertisement_context.h"
#include "generated/advertisement_matcher.h"
#include "src/ads/kind_callbacks.h"

namespace Core::Advertisement {

namespace {

using L = AdvertisementComponentsLookup;
using Callback = AdKind::Callback;

// The flag is a template argument because `loadTrigger` is a bare function pointer and cannot
// carry a captured value.
template <int kind>
ecs::Matcher AsksToLoad() {
    return AdvertisementMatcher::AllOf({kind, L::AdvertisementState, L::LoadAdvertisement});
}

// The load flag is not part of this group: a position component is what brings the banner entity
// into it.
ecs::Matcher BannerAsksForAPosition() {
    return AdvertisementMatcher::AllOf({L::BannerAd, L::AdvertisementState})
        .AnyOf({L::BannerPositionOnBottom, L::BannerPositionOnTop});
}

// With neither position requested, no service call is made and both callbacks are dropped without
// running.
void LoadBanner(IAdvertisementService& service, const AdvertisementEntity& banner, Callback ready,
                Callback failed) {
    if (banner.requestBannerPositionOnBottom()) {
        service.CreateBannerAdOnBottom(std::move(ready), std::move(failed));
    } else if (banner.requestBannerPositionOnTop()) {
        service.CreateBannerAdOnTop(std::move(ready), std::move(failed));
    }
}

void ShowBanner(IAdvertisementService& service, AdvertisementContext& /*context*/) {
    service.BannerShow(true);
}

void LoadInterstitial(IAdvertisementService& service, const AdvertisementEntity& /*kind*/,
                      Callback ready, Callback failed) {
    service.CreateInterstitialAd(std::move(ready), std::move(failed));
}

// The state change travels as the completion callback, so the entity is reset when the service
// reports the show as done, which may be before this call returns.
void ShowInterstitial(IAdvertisementService& service, AdvertisementContext& context) {
    service.ShowInterstitial(SetStateCallback(context, &AdvertisementContext::interstitialAdEntity,
                                              AdvertisementState::NotLoad, true));
}

void LoadRewarded(IAdvertisementService& service, const AdvertisementEntity& /*kind*/,
                  Callback ready, Callback failed) {
    service.CreateRewardedAd(std::move(ready), std::move(failed));
}

}  // namespace

const AdKind kBanner = {L::BannerAd, &AdvertisementContext::bannerAdEntity, &BannerAsksForAPosition,
                        &LoadBanner, &ShowBanner};
const AdKind kInterstitial = {L::InterstitialAd, &AdvertisementContext::interstitialAdEntity,
                              &AsksToLoad<L::InterstitialAd>, &LoadInterstitial, &ShowInterstitial};
// The last entry is null, so code that takes any kind must test `show` before calling it.
const AdKind kRewarded = {L::RewardedAd, &AdvertisementContext::rewardedAdEntity,
                          &AsksToLoad<L::RewardedAd>, &LoadRewarded, nullptr};

}  // namespace Core::Advertisement
