#pragma once

#include <functional>
#include <string>

#include "src/core/configs/event_game_level_parameters.h"

namespace Core::Analytics {

// What an analytics adapter offers. Either callback of Initialize may be empty.
class IAnalyticsService {
public:
    using Complete = std::function<void()>;
    using Failed = std::function<void(const std::string& reason)>;

    virtual ~IAnalyticsService() = default;

    virtual void Initialize(Complete complete, Failed failed) = 0;
    virtual void ApplicationOnFocus(bool focus) = 0;
    virtual void ApplicationOnPause(bool pause) = 0;
    virtual void GameLevelStart(const Adapters::EventGameLevelParameters& parameters) = 0;
    virtual void GameLevelFinish(const Adapters::EventGameLevelParameters& parameters) = 0;
};

// One marker per service, so a service can be asked for by kind.
class IPallixService : public IAnalyticsService {};
class IBeaconService : public IAnalyticsService {};
class ICircleService : public IAnalyticsService {};
class ITallyService : public IAnalyticsService {};

}  // namespace Core::Analytics
