/*
 * Bridges the process-wide focus and pause notifications to the Analytic context: each one creates
 * a new entity carrying the reported flag.
 */
#include "src/analytics/initialize_analytics_system.h"

#include "generated/analytic_context.h"
#include "src/core/app_events.h"

namespace Core::Analytics {

InitializeAnalyticsSystem::InitializeAnalyticsSystem(AnalyticContext& context)
    : context_(context) {}

InitializeAnalyticsSystem::~InitializeAnalyticsSystem() {
    // A system that was never initialised has nothing to unsubscribe.
    if (subscribed_) {
        AppEvents::AppFocus.Unsubscribe(this);
        AppEvents::AppPause.Unsubscribe(this);
    }
}

void InitializeAnalyticsSystem::Initialize() {
    if (subscribed_) {
        return;
    }
    subscribed_ = true;
    // The handlers capture the context's address and not the system, so the context must outlive
    // the subscriptions.
    AnalyticContext* context = &context_;
    AppEvents::AppFocus.Subscribe(this, [context](bool hasFocus) {
        context->CreateEntity()->AddApplicationFocusEvent(hasFocus);
    });
    AppEvents::AppPause.Subscribe(this, [context](bool pauseStatus) {
        context->CreateEntity()->AddApplicationPauseEvent(pauseStatus);
    });
}

}  // namespace Core::Analytics
