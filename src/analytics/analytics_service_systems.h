#pragma once

#include <memory>

#include "ecs/matcher.h"
#include "ecs/reactive_system.h"
#include "ecs/systems.h"
#include "generated/analytic_entity.h"
#include "src/analytics/analytics_service.h"

class AnalyticContext;

namespace Core::Analytics {

// Each initialise system makes its adapter when it is built, owns it and makes it the context's
// unique service of that kind; the context forgets the service when the system goes.

// Logs whether the publisher's service started.
class InitializePallixSystem final : public ecs::IInitializeSystem {
public:
    explicit InitializePallixSystem(AnalyticContext& context);
    ~InitializePallixSystem() override;
    void Initialize() override;

private:
    AnalyticContext& context_;
    std::unique_ptr<IAnalyticsService> service_;
};

// Built without a context it sets nothing (and starts nothing).
class InitializeCircleSystem final : public ecs::IInitializeSystem {
public:
    explicit InitializeCircleSystem(AnalyticContext* context);
    ~InitializeCircleSystem() override;
    void Initialize() override;

private:
    AnalyticContext* context_;
    std::unique_ptr<IAnalyticsService> service_;
};

// Marks the Beacon service's entity with BeaconServiceInitialized once the service is ready.
class InitializeBeaconSystem final : public ecs::IInitializeSystem {
public:
    explicit InitializeBeaconSystem(AnalyticContext* context);
    ~InitializeBeaconSystem() override;
    void Initialize() override;

private:
    AnalyticContext* context_;
    std::unique_ptr<IAnalyticsService> service_;
};

// Hears that Beacon is ready; there is nothing to do about it yet.
class InitializingBeaconCompleteSystem final : public ecs::ReactiveSystem<AnalyticEntity> {
public:
    explicit InitializingBeaconCompleteSystem(AnalyticContext& context);

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(AnalyticEntity&) override { return true; }
    void Execute(std::vector<AnalyticEntity*>&) override {}
};

// Hands each level event its trigger names to the publisher's service and destroys it. The
// systems must run after the analytics group and before the analytic cleanup of the frame, the
// only time the events exist; without a service they deliver nothing and leave the events to
// the cleanup. Trigger: the event's flag, added. Filter: none (a destroyed entity is skipped).
class PallixGameLevelEventListenerSystem : public ecs::ReactiveSystem<AnalyticEntity> {
public:
    // The service's call for the event.
    using Deliver = void (IAnalyticsService::*)(const Adapters::EventGameLevelParameters&);

protected:
    PallixGameLevelEventListenerSystem(AnalyticContext& context, const ecs::Matcher& event,
                                       Deliver deliver);
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) final;
    bool Filter(AnalyticEntity&) final { return true; }
    void Execute(std::vector<AnalyticEntity*>& entities) final;

private:
    AnalyticContext& context_;
    ecs::Matcher event_;
    Deliver deliver_;
};

// GameLevelStart events, to GameLevelStart.
class PallixGameLevelStartEventListenerSystem final : public PallixGameLevelEventListenerSystem {
public:
    explicit PallixGameLevelStartEventListenerSystem(AnalyticContext& context);
};

// GameLevelFinish events, to GameLevelFinish.
class PallixGameLevelFinishEventListenerSystem final : public PallixGameLevelEventListenerSystem {
public:
    explicit PallixGameLevelFinishEventListenerSystem(AnalyticContext& context);
};

// The twelve level components of an event entity as the constructor's parameter list; a
// component the entity lacks counts as its empty value.
Adapters::EventGameLevelParameters ParametersOf(const AnalyticEntity& entity);

}  // namespace Core::Analytics
