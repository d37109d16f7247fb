/*
 * Fills the advertisement context in the constructor and starts the service later, in Initialize,
 * so the service and kind entities exist before the completion callback can run. That callback
 * only sets a flag on the service entity, and InitializingCompleteSystem carries on from there.
 */
#include "src/ads/initialize_system.h"

#include "generated/advertisement_context.h"
#include "src/ads/ad_network_service.h"

namespace Core::Advertisement {

InitializeSystem::InitializeSystem(AdvertisementContext& context,
                                   std::unique_ptr<IAdvertisementService> service)
    : context_(context), service_(std::move(service)) {
    if (!service_) {
        service_ = std::make_unique<Adapters::AdNetwork::AdNetworkService>();
    }
    context_.SetService(service_.get());
    context_.isBannerAd(true);
    context_.bannerAdEntity()->isDeactivatingAd(true);
    context_.isInterstitialAd(true);
    context_.interstitialAdEntity()->isDeactivatingAd(true);
    context_.isRewardedAd(true);
}

// The context outlives the pipeline; it must not keep pointing at a service that is gone.
InitializeSystem::~InitializeSystem() {
    // Comparing the pointers leaves a service that someone else has set in place.
    if (context_.hasService() && context_.service()->value == service_.get()) {
        context_.RemoveService();
    }
}

void InitializeSystem::Initialize() {
    // The callback captures the context and not this, so it does not depend on the system still
    // being alive.
    AdvertisementContext* context = &context_;
    service_->Initialize([context] {
        if (AdvertisementEntity* serviceEntity = context->serviceEntity()) {
            serviceEntity->isAdvertisementServiceInitialized(true);
        }
    });
}

}  // namespace Core::Advertisement
