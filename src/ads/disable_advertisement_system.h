#pragma once

#include <vector>

#include "ecs/reactive_system.h"
#include "generated/advertisement_entity.h"

class AdvertisementContext;

namespace Core::Advertisement {

// Switches forced advertising off: every kind marked DeactivatingAd (the banner and the
// interstitial, never the rewarded one) becomes Disabled, and the service drops them.
class DisableAdvertisementSystem final : public ecs::ReactiveSystem<AdvertisementEntity> {
public:
    explicit DisableAdvertisementSystem(AdvertisementContext& context);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(AdvertisementEntity& entity) override;
    void Execute(std::vector<AdvertisementEntity*>& entities) override;

private:
    ecs::Group& deactivating_;
    std::vector<AdvertisementEntity*> buffer_;
};

}  // namespace Core::Advertisement
