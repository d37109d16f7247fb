/*
 * Holds the load step that KindSystem runs for each kind, with the outcome arriving through two
 * callbacks that set the state. A failed load sets no new request, so the kind then waits until a
 * load is asked for again.
 */
#include "src/ads/loading_systems.h"

#include "generated/advertisement_context.h"
#include "src/ads/kind_callbacks.h"

namespace Core::Advertisement {

ecs::Matcher Loading::Trigger(const AdKind& kind) {
    return kind.loadTrigger();
}

bool Loading::Filter(const AdvertisementEntity& entity) {
    // The presence check must come first, because the state is dereferenced next.
    return entity.hasAdvertisementState() &&
           entity.advertisementState()->value == AdvertisementState::NotLoad &&
           entity.requestLoadAdvertisement();
}

void Loading::Run(const AdKind& kind, AdvertisementContext& context, AdvertisementEntity& entity) {
    // The request is taken and the kind marked as loading before the service is asked.
    entity.requestLoadAdvertisement(false);
    // The service may answer inside load; setting Loading afterwards would overwrite its Ready.
    entity.ReplaceAdvertisementState(AdvertisementState::Loading);
    if (IAdvertisementService* service = ServiceOf(context)) {
        kind.load(*service, entity,
                  SetStateCallback(context, kind.entity, AdvertisementState::Ready),
                  SetStateCallback(context, kind.entity, AdvertisementState::NotLoad));
    }
}

}  // namespace Core::Advertisement
