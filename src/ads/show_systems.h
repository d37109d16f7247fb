#pragma once

#include <vector>

#include "ecs/matcher.h"
#include "ecs/reactive_system.h"
#include "generated/advertisement_entity.h"
#include "generated/game_entity.h"
#include "src/ads/ad_kinds.h"
#include "src/ads/kind_system.h"

class AdvertisementContext;
class GameContext;

namespace Core::Advertisement {

// Shows a kind when it is Ready and a show is asked for: the request is taken and the service
// asked. A request made while the kind is not Ready stays: the trigger fires again when the
// state is set, so the advertisement is shown as soon as it is ready.
struct Showing {
    // The kind's flag with AdvertisementState and ShowAdvertisement.
    static ecs::Matcher Trigger(const AdKind& kind);
    // Ready and the show request set.
    static bool Filter(const AdvertisementEntity& entity);
    // The kind's show says what follows.
    static void Run(const AdKind& kind, AdvertisementContext& context, AdvertisementEntity& entity);
};

using BannerShowSystem = KindSystem<kBanner, Showing>;
using InterstitialShowSystem = KindSystem<kInterstitial, Showing>;

// When the show ends, every Game entity waiting with AdsGameShowRequest gets the result in
// AdsRewardResult and stops waiting; then the kind is NotLoad and asks to load again. Its own
// class: the result goes to the Game context, so it keeps the group of waiting entities.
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
