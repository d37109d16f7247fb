#pragma once

#include "ecs/reactive_system.h"
#include "generated/advertisement_entity.h"

class AdvertisementContext;

namespace Core::Advertisement {

// Each loads its kind when the kind is NotLoad and asks to load: the request is taken, the
// state goes Loading, and the service's answer sets Ready (loaded) or NotLoad (failed).

// Loads only once a position is asked for (bottom wins when both are).
class BannerLoadingSystem final : public ecs::ReactiveSystem<AdvertisementEntity> {
public:
    explicit BannerLoadingSystem(AdvertisementContext& context);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(AdvertisementEntity& entity) override;
    void Execute(std::vector<AdvertisementEntity*>& entities) override;

private:
    AdvertisementContext& context_;
};

class InterstitialLoadingSystem final : public ecs::ReactiveSystem<AdvertisementEntity> {
public:
    explicit InterstitialLoadingSystem(AdvertisementContext& context);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(AdvertisementEntity& entity) override;
    void Execute(std::vector<AdvertisementEntity*>& entities) override;

private:
    AdvertisementContext& context_;
};

class RewardedLoadingSystem final : public ecs::ReactiveSystem<AdvertisementEntity> {
public:
    explicit RewardedLoadingSystem(AdvertisementContext& context);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(AdvertisementEntity& entity) override;
    void Execute(std::vector<AdvertisementEntity*>& entities) override;

private:
    AdvertisementContext& context_;
};

}  // namespace Core::Advertisement
