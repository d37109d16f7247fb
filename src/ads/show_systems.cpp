/*
 * Turns show requests into service calls. The banner and the interstitial run through Showing and
 * their kind's own show function. The rewarded kind reuses Showing's trigger and filter but has
 * its own Execute, because its result must reach entities of the game context. On both paths the
 * request is cleared before the service is looked up.
 */
#include "src/ads/show_systems.h"

#include "generated/advertisement_components_lookup.h"
#include "generated/advertisement_context.h"
#include "generated/advertisement_matcher.h"
#include "generated/game_context.h"
#include "generated/game_matcher.h"
#include "src/ads/kind_callbacks.h"

namespace Core::Advertisement {

ecs::Matcher Showing::Trigger(const AdKind& kind) {
    // The kind's flag keeps each show system to its own kind, since the state and request
    // components are shared by all of them.
    return AdvertisementMatcher::AllOf({kind.flag,
                                        AdvertisementComponentsLookup::AdvertisementState,
                                        AdvertisementComponentsLookup::ShowAdvertisement});
}

bool Showing::Filter(const AdvertisementEntity& entity) {
    return entity.hasAdvertisementState() &&
           entity.advertisementState()->value == AdvertisementState::Ready &&
           entity.requestShowAdvertisement();
}

void Showing::Run(const AdKind& kind, AdvertisementContext& context, AdvertisementEntity& entity) {
    // Cleared first, so that a new request set while show is running is not wiped afterwards.
    entity.requestShowAdvertisement(false);
    if (IAdvertisementService* service = ServiceOf(context)) {
        kind.show(*service, context);
    }
}

// ---- rewarded --------------------------------------------------------------------------------

RewardedShowSystem::RewardedShowSystem(AdvertisementContext& context, GameContext& gameContext)
    : ecs::ReactiveSystem<AdvertisementEntity>(context),
      context_(context),
      waiting_(gameContext.GetGroup(GameMatcher::AdsGameShowRequest())) {}

std::unique_ptr<ecs::Collector> RewardedShowSystem::GetTrigger(ecs::Context& context) {
    return std::make_unique<ecs::Collector>(context.GetGroup(Showing::Trigger(kRewarded)),
                                            ecs::GroupEvent::Added);
}

bool RewardedShowSystem::Filter(AdvertisementEntity& entity) {
    return Showing::Filter(entity);
}

void RewardedShowSystem::HandOutResult(AdvertisementContext& context, ecs::Group& waiting,
                                       bool rewardEarned) {
    // Clearing the flag takes the entity out of the group, so the members are copied first.
    std::vector<GameEntity*> entities;
    waiting.GetEntities(entities);
    for (GameEntity* entity : entities) {
        // The result is written before the flag is cleared, so code that reacts to the flag's
        // removal already finds it. A false result is handed out too, which ends the wait without
        // a reward.
        entity->ReplaceAdsRewardResult(rewardEarned);
        entity->isAdsGameShowRequest(false);
    }
    if (AdvertisementEntity* rewarded = context.rewardedAdEntity()) {
        // The next load is prepared whether or not a reward was earned, and even if no entity was
        // waiting.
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
            // The group is read when the answer comes, not now: with two entities waiting at the
            // start and a third joining during the show, all three get the result.
            service->ShowRewardedAd([context, waiting](bool rewardEarned) {
                HandOutResult(*context, *waiting, rewardEarned);
            });
        }
    }
}

}  // namespace Core::Advertisement
