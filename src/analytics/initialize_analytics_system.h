#pragma once

#include "ecs/systems.h"

class AnalyticContext;

namespace Core::Analytics {

// Turns the application's focus and pause notifications into one-frame Analytic entities
// (ApplicationFocusEvent, ApplicationPauseEvent). Subscribed once, on initialise; the
// subscription ends with the system, so a pipeline that goes leaves no handler behind on the
// process-wide notifications.
class InitializeAnalyticsSystem final : public ecs::IInitializeSystem {
public:
    explicit InitializeAnalyticsSystem(AnalyticContext& context);
    ~InitializeAnalyticsSystem() override;
    InitializeAnalyticsSystem(const InitializeAnalyticsSystem&) = delete;
    InitializeAnalyticsSystem& operator=(const InitializeAnalyticsSystem&) = delete;

    void Initialize() override;

private:
    AnalyticContext& context_;
    bool subscribed_ = false;
};

}  // namespace Core::Analytics
