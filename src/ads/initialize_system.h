#pragma once

#include <memory>

#include "ecs/systems.h"
#include "src/ads/advertisement_service.h"

class AdvertisementContext;

namespace Core::Advertisement {

// Makes the service entity and one entity per advertisement kind (the banner and the
// interstitial can be switched off, the rewarded one cannot), and starts the service once.
// The system owns the service; the Service component only points at it.
class InitializeSystem final : public ecs::IInitializeSystem {
public:
    // Without a service given, the ad network adapter is made.
    explicit InitializeSystem(AdvertisementContext& context,
                              std::unique_ptr<IAdvertisementService> service = nullptr);
    ~InitializeSystem() override;

    void Initialize() override;

private:
    AdvertisementContext& context_;
    std::unique_ptr<IAdvertisementService> service_;
};

}  // namespace Core::Advertisement
