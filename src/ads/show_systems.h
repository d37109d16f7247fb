#pragma once

#include <vector>

#include "ecs/reactive_system.h"
#include "generated/advertisement_entity.h"
#include "generated/game_entity.h"

class AdvertisementContext;
class GameContext;

namespace Core::Advertisement {

// Each shows its kind when the kind is Ready and a show is asked for. A request made while the
// kind is not Ready stays: the trigger fires again when the state is set, so the advertisement
// is shown as soon as it is ready.

// The banner stays Ready after it is shown.
class BannerShowSystem final : public ecs::ReactiveSystem<AdvertisementEntity> {
public:
    explicit BannerShowSystem(AdvertisementContext& context);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(AdvertisementEntity& entity) override;
    void Execute(std::vector<AdvertisementEntity*>& entities) override;

private:
    AdvertisementContext& context_;
};

// After the show the interstitial is NotLoad and asks to load again at once.
class InterstitialShowSystem final : public ecs::ReactiveSystem<AdvertisementEntity> {
public:
    explicit InterstitialShowSystem(AdvertisementContext& context);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(AdvertisementEntity& entity) override;
    void Execute(std::vector<AdvertisementEntity*>& entities) override;

private:
    AdvertisementContext& context_;
};

// When the show ends, every Game entity waiting with AdsGameShowRequest gets the result in
// AdsRewardResult and stops waiting; then the kind is NotLoad and asks to load again.
class RewardedShowSystem final : public ecs::ReactiveSystem<AdvertisementEntity> {
public:
    RewardedShowSystem(AdvertisementContext& context, GameContext& gameContext);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(AdvertisementEntity& entity) override;
    void Execute(std::vector<AdvertisementEntity*>& entities) override;

private:
    // Works from the contexts only (they outlive the pipeline), so a late answer of a service
    // cannot reach a system that is gone.
    static void HandOutResult(AdvertisementContext& context, ecs::Group& waiting,
                              bool rewardEarned);

    AdvertisementContext& context_;
    ecs::Group& waiting_;
};

}  // namespace Core::Advertisement
