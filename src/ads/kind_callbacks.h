#pragma once

#include "generated/advertisement_context.h"
#include "src/ads/ad_kinds.h"
#include "src/ads/advertisement_service.h"

namespace Core::Advertisement {

// The context's advertisement service; null when none is set.
inline IAdvertisementService* ServiceOf(AdvertisementContext& context) {
    return context.hasService() ? context.service()->value : nullptr;
}

// A service callback that sets the kind's state when it is called. It finds the entity when it
// runs rather than keeping it, so a callback that comes late cannot reach a destroyed entity.
inline IAdvertisementService::Callback SetStateCallback(AdvertisementContext& context,
                                                        KindEntityGetter kind,
                                                        AdvertisementState state,
                                                        bool requestLoad = false) {
    AdvertisementContext* ctx = &context;
    return [ctx, kind, state, requestLoad] {
        AdvertisementEntity* entity = (ctx->*kind)();
        if (entity == nullptr) {
            return;
        }
        entity->ReplaceAdvertisementState(state);
        if (requestLoad) {
            entity->requestLoadAdvertisement(true);
        }
    };
}

}  // namespace Core::Advertisement
