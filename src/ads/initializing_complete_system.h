#pragma once

#include "ecs/reactive_system.h"
#include "generated/advertisement_entity.h"

class AdvertisementContext;

namespace Core::Advertisement {

// Once the service has initialised: every kind becomes NotLoad, then every kind asks to load.
class InitializingCompleteSystem final : public ecs::ReactiveSystem<AdvertisementEntity> {
public:
    explicit InitializingCompleteSystem(AdvertisementContext& context);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(AdvertisementEntity& entity) override;
    void Execute(std::vector<AdvertisementEntity*>& entities) override;

private:
    AdvertisementContext& context_;
};

}  // namespace Core::Advertisement
