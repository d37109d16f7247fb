#include "src/ads/show_systems.h"

#include "generated/advertisement_components_lookup.h"
#include "generated/advertisement_context.h"
#include "generated/advertisement_matcher.h"
#include "generated/game_context.h"
#include "generated/game_matcher.h"
#include "src/ads/kind_callbacks.h"

namespace Core::Advertisement {

namespace {

using L = AdvertisementComponentsLookup;

bool WaitsForShow(const AdvertisementEntity& entity) {
    return entity.hasAdvertisementState() &&
           entity.advertisementState()->value == AdvertisementState::Ready &&
           entity.requestShowAdvertisement();
}

std::unique_ptr<ecs::Collector> ShowTrigger(ecs::Context& context, int kind) {
    return std::make_unique<ecs::Collector>(
        context.GetGroup(
            AdvertisementMatcher::AllOf({kind, L::AdvertisementState, L::ShowAdvertisement})),
        ecs::GroupEvent::Added);
}

IAdvertisementService* ServiceOf(AdvertisementContext& context) {
    return context.hasService() ? context.service()->value : nullptr;
}

}  // namespace

// ---- banner ----------------------------------------------------------------------------------

BannerShowSystem::BannerShowSystem(AdvertisementContext& context)
    : ecs::ReactiveSystem<AdvertisementEntity>(context), context_(context) {}

std::unique_ptr<ecs::Collector> BannerShowSystem::GetTrigger(ecs::Context& context) {
    return ShowTrigger(context, L::BannerAd);
}

bool BannerShowSystem::Filter(AdvertisementEntity& entity) {
    return WaitsForShow(entity);
}

void BannerShowSystem::Execute(std::vector<AdvertisementEntity*>& entities) {
    for (AdvertisementEntity* entity : entities) {
        entity->requestShowAdvertisement(false);
        if (IAdvertisementService* service = ServiceOf(context_)) {
            service->BannerShow(true);
        }
    }
}

// ---- interstitial ----------------------------------------------------------------------------

InterstitialShowSystem::InterstitialShowSystem(AdvertisementContext& context)
    : ecs::ReactiveSystem<AdvertisementEntity>(context), context_(context) {}

std::unique_ptr<ecs::Collector> InterstitialShowSystem::GetTrigger(ecs::Context& context) {
    return ShowTrigger(context, L::InterstitialAd);
}

bool InterstitialShowSystem::Filter(AdvertisementEntity& entity) {
    return WaitsForShow(entity);
}

void InterstitialShowSystem::Execute(std::vector<AdvertisementEntity*>& entities) {
    for (AdvertisementEntity* entity : entities) {
        entity->requestShowAdvertisement(false);
        if (IAdvertisementService* service = ServiceOf(context_)) {
            service->ShowInterstitial(SetStateCallback(context_,
                                                       &AdvertisementContext::interstitialAdEntity,
                                                       AdvertisementState::NotLoad, true));
        }
    }
}

// ---- rewarded --------------------------------------------------------------------------------

RewardedShowSystem::RewardedShowSystem(AdvertisementContext& context, GameContext& gameContext)
    : ecs::ReactiveSystem<AdvertisementEntity>(context),
      context_(context),
      waiting_(gameContext.GetGroup(GameMatcher::AdsGameShowRequest())) {}

std::unique_ptr<ecs::Collector> RewardedShowSystem::GetTrigger(ecs::Context& context) {
    return ShowTrigger(context, L::RewardedAd);
}

bool RewardedShowSystem::Filter(AdvertisementEntity& entity) {
    return WaitsForShow(entity);
}

void RewardedShowSystem::HandOutResult(AdvertisementContext& context, ecs::Group& waiting,
                                       bool rewardEarned) {
    // Clearing the flag takes the entity out of the group, so the members are copied first.
    std::vector<GameEntity*> entities;
    waiting.GetEntities(entities);
    for (GameEntity* entity : entities) {
        entity->ReplaceAdsRewardResult(rewardEarned);
        entity->isAdsGameShowRequest(false);
    }
    if (AdvertisementEntity* rewarded = context.rewardedAdEntity()) {
        rewarded->ReplaceAdvertisementState(AdvertisementState::NotLoad);
        rewarded->requestLoadAdvertisement(true);
    }
}

void RewardedShowSystem::Execute(std::vector<AdvertisementEntity*>& entities) {
    for (AdvertisementEntity* entity : entities) {
        entity->requestShowAdvertisement(false);
        if (IAdvertisementService* service = ServiceOf(context_)) {
            AdvertisementContext* context = &context_;
            ecs::Group* waiting = &waiting_;
            service->ShowRewardedAd([context, waiting](bool rewardEarned) {
                HandOutResult(*context, *waiting, rewardEarned);
            });
        }
    }
}

}  // namespace Core::Advertisement
