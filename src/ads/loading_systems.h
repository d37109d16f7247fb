#pragma once

#include "ecs/matcher.h"
#include "generated/advertisement_entity.h"
#include "src/ads/ad_kinds.h"
#include "src/ads/kind_system.h"

namespace Core::Advertisement {

// Loads a kind when it is NotLoad and asks to load: the request is taken, the state goes
// Loading, and the service's answer sets Ready (loaded) or NotLoad (failed). Without a service
// the kind stays Loading.
struct Loading {
    // The kind's loadTrigger group.
    static ecs::Matcher Trigger(const AdKind& kind);
    // NotLoad and the load request set.
    static bool Filter(const AdvertisementEntity& entity);
    static void Run(const AdKind& kind, AdvertisementContext& context, AdvertisementEntity& entity);
};

using BannerLoadingSystem = KindSystem<kBanner, Loading>;
using InterstitialLoadingSystem = KindSystem<kInterstitial, Loading>;
using RewardedLoadingSystem = KindSystem<kRewarded, Loading>;

}  // namespace Core::Advertisement
