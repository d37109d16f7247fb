/*
 * Starts the first load of each kind when the initialized flag appears on the service entity. The
 * collected entities serve only as the signal: the kinds themselves are looked up through the
 * context. The state and the request set here are together what the loading filter asks for.
 */
#include "src/ads/initializing_complete_system.h"

#include <array>

#include "generated/advertisement_context.h"
#include "generated/advertisement_matcher.h"

namespace Core::Advertisement {

InitializingCompleteSystem::InitializingCompleteSystem(AdvertisementContext& context)
    : ecs::ReactiveSystem<AdvertisementEntity>(context), context_(context) {}

std::unique_ptr<ecs::Collector> InitializingCompleteSystem::GetTrigger(ecs::Context& context) {
    return std::make_unique<ecs::Collector>(
        context.GetGroup(AdvertisementMatcher::AdvertisementServiceInitialized()),
        ecs::GroupEvent::Added);
}

bool InitializingCompleteSystem::Filter(AdvertisementEntity& entity) {
    // If the flag is gone again by the time the system runs, no state is reset.
    return entity.isAdvertisementServiceInitialized();
}

void InitializingCompleteSystem::Execute(std::vector<AdvertisementEntity*>& /*entities*/) {
    // All states first, then all requests: a loading system reacts to the request only once the
    // state is there.
    const std::array<AdvertisementEntity*, 3> kinds = {
        context_.bannerAdEntity(), context_.interstitialAdEntity(), context_.rewardedAdEntity()};
    for (AdvertisementEntity* kind : kinds) {
        // A kind without an entity is skipped, so the others still load.
        if (kind != nullptr) {
            kind->ReplaceAdvertisementState(AdvertisementState::NotLoad);
        }
    }
    for (AdvertisementEntity* kind : kinds) {
        if (kind != nullptr) {
            kind->requestLoadAdvertisement(true);
        }
    }
}

}  // namespace Core::Advertisement
