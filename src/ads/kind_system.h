#pragma once

#include <memory>
#include <vector>

#include "ecs/reactive_system.h"
#include "generated/advertisement_context.h"
#include "generated/advertisement_entity.h"
#include "src/ads/ad_kinds.h"

namespace Core::Advertisement {

// A system of one advertisement kind (src/ads/ad_kinds.h) for one step of its flow: Loading
// (src/ads/loading_systems.h) or Showing (src/ads/show_systems.h). The step gives the trigger,
// the filter and what is done to each entity, and is told the kind, so one template serves
// every kind in both steps.
// Trigger: Step::Trigger(kind), added. Filter: Step::Filter.
template <const AdKind& kind, class Step>
class KindSystem final : public ecs::ReactiveSystem<AdvertisementEntity> {
public:
    explicit KindSystem(AdvertisementContext& context)
        : ecs::ReactiveSystem<AdvertisementEntity>(context), context_(context) {}

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override {
        return std::make_unique<ecs::Collector>(context.GetGroup(Step::Trigger(kind)),
                                                ecs::GroupEvent::Added);
    }
    bool Filter(AdvertisementEntity& entity) override { return Step::Filter(entity); }
    void Execute(std::vector<AdvertisementEntity*>& entities) override {
        for (AdvertisementEntity* entity : entities) {
            Step::Run(kind, context_, *entity);
        }
    }

private:
    AdvertisementContext& context_;
};

}  // namespace Core::Advertisement
