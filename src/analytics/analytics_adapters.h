#pragma once

#include "src/analytics/analytics_service.h"

// The adapters call no service client: the publisher's service and Tally write the level
// events to the engine log, Beacon and Circle do nothing with them.

namespace Adapters::PallixAnalytics {

// Reports ready at once; writes each level event's parameters to the log.
class Pallix final : public Core::Analytics::IPallixService {
public:
    void Initialize(Complete complete, Failed failed) override;
    void ApplicationOnFocus(bool) override {}
    void ApplicationOnPause(bool) override {}
    void GameLevelStart(const EventGameLevelParameters& parameters) override;
    void GameLevelFinish(const EventGameLevelParameters& parameters) override;
};

}  // namespace Adapters::PallixAnalytics

namespace Adapters::TallyAnalytics {

// Never reports back from Initialize; writes each level event's parameters to the log.
class Tally final : public Core::Analytics::ITallyService {
public:
    void Initialize(Complete, Failed) override {}
    void ApplicationOnFocus(bool) override {}
    void ApplicationOnPause(bool) override {}
    void GameLevelStart(const EventGameLevelParameters& parameters) override;
    void GameLevelFinish(const EventGameLevelParameters& parameters) override;
};

}  // namespace Adapters::TallyAnalytics

namespace Adapters::BeaconAnalytics {

// Reports ready at once; ignores the events.
class Beacon final : public Core::Analytics::IBeaconService {
public:
    void Initialize(Complete complete, Failed failed) override;
    void ApplicationOnFocus(bool) override {}
    void ApplicationOnPause(bool) override {}
    void GameLevelStart(const EventGameLevelParameters&) override {}
    void GameLevelFinish(const EventGameLevelParameters&) override {}
};

}  // namespace Adapters::BeaconAnalytics

namespace Adapters::CircleAnalytics {

// Does nothing at all, not even report back.
class Circle final : public Core::Analytics::ICircleService {
public:
    void Initialize(Complete, Failed) override {}
    void ApplicationOnFocus(bool) override {}
    void ApplicationOnPause(bool) override {}
    void GameLevelStart(const EventGameLevelParameters&) override {}
    void GameLevelFinish(const EventGameLevelParameters&) override {}
};

}  // namespace Adapters::CircleAnalytics
