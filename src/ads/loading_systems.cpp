#include "src/ads/loading_systems.h"

#include "generated/advertisement_components_lookup.h"
#include "generated/advertisement_context.h"
#include "generated/advertisement_matcher.h"
#include "src/ads/kind_callbacks.h"

namespace Core::Advertisement {

namespace {

using L = AdvertisementComponentsLookup;

bool WaitsForLoad(const AdvertisementEntity& entity) {
    return entity.hasAdvertisementState() &&
           entity.advertisementState()->value == AdvertisementState::NotLoad &&
           entity.requestLoadAdvertisement();
}

// Takes the request and marks the kind as loading; the service is asked right after.
void StartLoading(AdvertisementEntity& entity) {
    entity.requestLoadAdvertisement(false);
    entity.ReplaceAdvertisementState(AdvertisementState::Loading);
}

std::unique_ptr<ecs::Collector> KindTrigger(ecs::Context& context, int kind, int request) {
    return std::make_unique<ecs::Collector>(
        context.GetGroup(AdvertisementMatcher::AllOf({kind, L::AdvertisementState, request})),
        ecs::GroupEvent::Added);
}

IAdvertisementService* ServiceOf(AdvertisementContext& context) {
    return context.hasService() ? context.service()->value : nullptr;
}

}  // namespace

// ---- banner ----------------------------------------------------------------------------------

BannerLoadingSystem::BannerLoadingSystem(AdvertisementContext& context)
    : ecs::ReactiveSystem<AdvertisementEntity>(context), context_(context) {}

std::unique_ptr<ecs::Collector> BannerLoadingSystem::GetTrigger(ecs::Context& context) {
    return std::make_unique<ecs::Collector>(
        context.GetGroup(AdvertisementMatcher::AllOf({L::BannerAd, L::AdvertisementState})
                             .AnyOf({L::BannerPositionOnBottom, L::BannerPositionOnTop})),
        ecs::GroupEvent::Added);
}

bool BannerLoadingSystem::Filter(AdvertisementEntity& entity) {
    return WaitsForLoad(entity);
}

void BannerLoadingSystem::Execute(std::vector<AdvertisementEntity*>& entities) {
    for (AdvertisementEntity* entity : entities) {
        StartLoading(*entity);
        IAdvertisementService* service = ServiceOf(context_);
        if (service == nullptr) {
            continue;
        }
        auto ready = SetStateCallback(context_, &AdvertisementContext::bannerAdEntity,
                                      AdvertisementState::Ready);
        auto failed = SetStateCallback(context_, &AdvertisementContext::bannerAdEntity,
                                       AdvertisementState::NotLoad);
        if (entity->requestBannerPositionOnBottom()) {
            service->CreateBannerAdOnBottom(std::move(ready), std::move(failed));
        } else if (entity->requestBannerPositionOnTop()) {
            service->CreateBannerAdOnTop(std::move(ready), std::move(failed));
        }
    }
}

// ---- interstitial ----------------------------------------------------------------------------

InterstitialLoadingSystem::InterstitialLoadingSystem(AdvertisementContext& context)
    : ecs::ReactiveSystem<AdvertisementEntity>(context), context_(context) {}

std::unique_ptr<ecs::Collector> InterstitialLoadingSystem::GetTrigger(ecs::Context& context) {
    return KindTrigger(context, L::InterstitialAd, L::LoadAdvertisement);
}

bool InterstitialLoadingSystem::Filter(AdvertisementEntity& entity) {
    return WaitsForLoad(entity);
}

void InterstitialLoadingSystem::Execute(std::vector<AdvertisementEntity*>& entities) {
    for (AdvertisementEntity* entity : entities) {
        StartLoading(*entity);
        if (IAdvertisementService* service = ServiceOf(context_)) {
            service->CreateInterstitialAd(
                SetStateCallback(context_, &AdvertisementContext::interstitialAdEntity,
                                 AdvertisementState::Ready),
                SetStateCallback(context_, &AdvertisementContext::interstitialAdEntity,
                                 AdvertisementState::NotLoad));
        }
    }
}

// ---- rewarded --------------------------------------------------------------------------------

RewardedLoadingSystem::RewardedLoadingSystem(AdvertisementContext& context)
    : ecs::ReactiveSystem<AdvertisementEntity>(context), context_(context) {}

std::unique_ptr<ecs::Collector> RewardedLoadingSystem::GetTrigger(ecs::Context& context) {
    return KindTrigger(context, L::RewardedAd, L::LoadAdvertisement);
}

bool RewardedLoadingSystem::Filter(AdvertisementEntity& entity) {
    return WaitsForLoad(entity);
}

void RewardedLoadingSystem::Execute(std::vector<AdvertisementEntity*>& entities) {
    for (AdvertisementEntity* entity : entities) {
        StartLoading(*entity);
        if (IAdvertisementService* service = ServiceOf(context_)) {
            service->CreateRewardedAd(
                SetStateCallback(context_, &AdvertisementContext::rewardedAdEntity,
                                 AdvertisementState::Ready),
                SetStateCallback(context_, &AdvertisementContext::rewardedAdEntity,
                                 AdvertisementState::NotLoad));
        }
    }
}

}  // namespace Core::Advertisement
