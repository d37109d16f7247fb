/*
 * Reacts to a disable request on the service entity by setting the marked kinds to Disabled and
 * then telling the service to drop its banner and interstitial. The loading and showing filters
 * accept only NotLoad and Ready, so requests of a Disabled kind are not acted on while that state
 * lasts.
 */
#include "src/ads/disable_advertisement_system.h"

#include "generated/advertisement_components_lookup.h"
#include "generated/advertisement_context.h"
#include "generated/advertisement_matcher.h"
#include "src/ads/advertisement_service.h"

namespace Core::Advertisement {

using L = AdvertisementComponentsLookup;

DisableAdvertisementSystem::DisableAdvertisementSystem(AdvertisementContext& context)
    : ecs::ReactiveSystem<AdvertisementEntity>(context),
      deactivating_(context.GetGroup(AdvertisementMatcher::DeactivatingAd())) {}

std::unique_ptr<ecs::Collector> DisableAdvertisementSystem::GetTrigger(ecs::Context& context) {
    return std::make_unique<ecs::Collector>(
        context.GetGroup(AdvertisementMatcher::AllOf({L::Service, L::DisableAdvertisement})),
        ecs::GroupEvent::Added);
}

bool DisableAdvertisementSystem::Filter(AdvertisementEntity& entity) {
    // Checked again because the request may have been withdrawn between collecting and executing.
    return entity.requestDisableAdvertisement();
}

void DisableAdvertisementSystem::Execute(std::vector<AdvertisementEntity*>& entities) {
    for (AdvertisementEntity* serviceEntity : entities) {
        deactivating_.GetEntities(buffer_);
        for (AdvertisementEntity* kind : buffer_) {
            kind->ReplaceAdvertisementState(AdvertisementState::Disabled);
        }
        // Leaves no entity pointers behind between runs, while the vector keeps its capacity for
        // reuse.
        buffer_.clear();
        if (serviceEntity->hasService() && serviceEntity->service()->value != nullptr) {
            serviceEntity->service()->value->DisableBannerAndInterstitialAd();
        }
    }
}

}  // namespace Core::Advertisement
