#pragma once

#include "ecs/matcher.h"
#include "src/ads/advertisement_service.h"

class AdvertisementContext;
class AdvertisementEntity;

namespace Core::Advertisement {

// The unique accessor of one advertisement kind's entity (bannerAdEntity, ...).
using KindEntityGetter = AdvertisementEntity* (AdvertisementContext::*)();

// One advertisement kind as the loading and show systems see it: the flag that marks the kind's
// entity, its unique accessor, and how the service is asked to load it and to show it. The
// systems take the kind as a template argument, so each system of each kind is a type of its own.
struct AdKind {
    using Callback = IAdvertisementService::Callback;

    int flag;
    KindEntityGetter entity;
    // The group whose additions ask the kind to load.
    ecs::Matcher (*loadTrigger)();
    // Asks the service to load the kind; ready and failed set its state.
    void (*load)(IAdvertisementService& service, const AdvertisementEntity& kind, Callback ready,
                 Callback failed);
    // Asks the service to show the kind; null for a kind shown by a system of its own.
    void (*show)(IAdvertisementService& service, AdvertisementContext& context);
};

// Loads only once a position is asked for (bottom wins when both are; with neither, nothing is
// asked) and stays Ready after it is shown.
extern const AdKind kBanner;
// After the show the interstitial is NotLoad and asks to load again at once.
extern const AdKind kInterstitial;
// Shown by RewardedShowSystem, which also hands the result to the Game entities waiting for it.
extern const AdKind kRewarded;

}  // namespace Core::Advertisement
