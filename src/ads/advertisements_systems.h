#pragma once

#include <memory>

#include "generated/feature.h"
#include "src/ads/advertisement_service.h"

class AdvertisementContext;
class GameContext;

namespace Core::Advertisement {

// The advertisement flow: start the service, switch off, show, then load. The show systems run
// before the loading ones, so a kind that becomes ready in a frame is shown in the next at the
// earliest.
class AdvertisementsSystems final : public Feature {
public:
    // Without a service given, the ad network adapter is made.
    AdvertisementsSystems(AdvertisementContext& advertisementContext, GameContext& gameContext,
                          std::unique_ptr<IAdvertisementService> service = nullptr);
};

}  // namespace Core::Advertisement
