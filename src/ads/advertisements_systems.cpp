/*
 * Builds the advertisement pipeline by adding nine systems to one feature. They share one
 * advertisement context and pass work on through its components instead of calling each other.
 * Only the rewarded show system also gets the game context, because its results go there.
 */
#include "src/ads/advertisements_systems.h"

#include "src/ads/disable_advertisement_system.h"
#include "src/ads/initialize_system.h"
#include "src/ads/initializing_complete_system.h"
#include "src/ads/loading_systems.h"
#include "src/ads/show_systems.h"

namespace Core::Advertisement {

AdvertisementsSystems::AdvertisementsSystems(AdvertisementContext& advertisementContext,
                                             GameContext& gameContext,
                                             std::unique_ptr<IAdvertisementService> service)
    : Feature("AdvertisementsSystems") {
    // The service pointer is moved from here, so the parameter is empty after this line and later
    // systems must reach the service through the context.
    Add(std::make_unique<InitializeSystem>(advertisementContext, std::move(service)));
    Add(std::make_unique<InitializingCompleteSystem>(advertisementContext));
    Add(std::make_unique<DisableAdvertisementSystem>(advertisementContext));
    Add(std::make_unique<BannerShowSystem>(advertisementContext));
    Add(std::make_unique<InterstitialShowSystem>(advertisementContext));
    Add(std::make_unique<RewardedShowSystem>(advertisementContext, gameContext));
    Add(std::make_unique<BannerLoadingSystem>(advertisementContext));
    Add(std::make_unique<InterstitialLoadingSystem>(advertisementContext));
    Add(std::make_unique<RewardedLoadingSystem>(advertisementContext));
}

}  // namespace Core::Advertisement
