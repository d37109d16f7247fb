/*
 * Connects the analytics adapters to the analytic context and delivers level events to Pallix.
 * Each initialize system owns one adapter, publishes a raw pointer to it in the constructor,
 * starts it in Initialize and withdraws the pointer in the destructor. The listener systems look
 * up the published Pallix service when event entities arrive, gather each entity's components into
 * one parameter object, pass it to the start or finish method and destroy the entity.
 */
#include "src/analytics/analytics_service_systems.h"

#include <string>

#include "ecs/added_trigger.h"
#include "engine/runtime/log.h"
#include "generated/analytic_context.h"
#include "generated/analytic_matcher.h"
#include "src/analytics/analytics_adapters.h"
#include "src/diagnostics/dbg.h"

namespace Core::Analytics {

namespace {

// A missing component reads as 0, so an event need not carry every number; the receiver cannot
// tell this from a real 0.
template <class C>
int IntOf(const C* component) {
    return component != nullptr ? component->value : 0;
}

// Returns a copy, so the text does not depend on the entity staying alive.
template <class C>
std::string TextOf(const C* component) {
    return component != nullptr ? component->value : std::string();
}

}  // namespace

// The arguments go by position and many share a type, so a swapped pair would still compile. An
// entity with only level number 7 gives 7 first, then empty texts, zeros and false for the random
// flag.
Adapters::EventGameLevelParameters ParametersOf(const AnalyticEntity& e) {
    return Adapters::EventGameLevelParameters(
        IntOf(e.gameLevelNumber()), TextOf(e.gameLevelName()), IntOf(e.gameLevelCount()),
        TextOf(e.gameLevelDiff()), IntOf(e.gameLevelLoop()),
        e.gameLevelRandom() != nullptr && e.gameLevelRandom()->value, TextOf(e.gameLevelType()),
        TextOf(e.gameLevelMode()), TextOf(e.gameLevelResult()), IntOf(e.gameLevelTime()),
        IntOf(e.gameLevelProgress()), IntOf(e.gameLevelContinueForAd()));
}

// ---- Pallix ----------------------------------------------------------------------------------

InitializePallixSystem::InitializePallixSystem(AnalyticContext& context)
    : context_(context), service_(std::make_unique<Adapters::PallixAnalytics::Pallix>()) {
    context_.SetPallixService(service_.get());
}

InitializePallixSystem::~InitializePallixSystem() {
    // The component is removed only if it still points at this system's adapter. Members are
    // destroyed after this body, so the adapter still exists while the pointer is withdrawn.
    if (context_.hasPallixService() && context_.pallixService()->value == service_.get()) {
        context_.RemovePallixService();
    }
}

void InitializePallixSystem::Initialize() {
    // Neither callback captures anything, so both can be called at any time. Pallix calls the
    // first one before this call returns.
    service_->Initialize(
        [] { engine::Log::Message("InitializePallixSystem successful"); },
        [](const std::string& reason) {
            engine::Log::Message("InitializePallixSystem failed. Reason " + reason);
        });
}

// ---- Circle ----------------------------------------------------------------------------------

InitializeCircleSystem::InitializeCircleSystem(AnalyticContext* context) : context_(context) {
    // With a null context no adapter is made, and the empty service_ later tells Initialize to do
    // nothing.
    if (context_ != nullptr) {
        service_ = std::make_unique<Adapters::CircleAnalytics::Circle>();
        context_->SetCircleService(service_.get());
    }
}

InitializeCircleSystem::~InitializeCircleSystem() {
    // The null test must come first, because the other conditions dereference the context.
    if (context_ != nullptr && context_->hasCircleService() &&
        context_->circleService()->value == service_.get()) {
        context_->RemoveCircleService();
    }
}

void InitializeCircleSystem::Initialize() {
    if (!service_) {
        return;
    }
    service_->Initialize(
        [] {},
        [](const std::string& reason) {
            engine::Log::Message("InitializeCircleSystem failed. Reason: " + reason);
        });
}

// ---- Beacon ----------------------------------------------------------------------------------

InitializeBeaconSystem::InitializeBeaconSystem(AnalyticContext* context) : context_(context) {
    if (context_ != nullptr) {
        service_ = std::make_unique<Adapters::BeaconAnalytics::Beacon>();
        context_->SetBeaconService(service_.get());
    }
}

InitializeBeaconSystem::~InitializeBeaconSystem() {
    if (context_ != nullptr && context_->hasBeaconService() &&
        context_->beaconService()->value == service_.get()) {
        context_->RemoveBeaconService();
    }
}

void InitializeBeaconSystem::Initialize() {
    if (!service_) {
        return;
    }
    // A local copy lets the callback capture the context pointer without capturing this. Beacon
    // answers inside Initialize, so the flag is already set when the call below returns.
    AnalyticContext* context = context_;
    service_->Initialize(
        [context] {
            if (AnalyticEntity* entity = context->beaconServiceEntity()) {
                entity->isBeaconServiceInitialized(true);
            }
        },
        [](const std::string& /*reason*/) {
            Dbg::LogWarning("Beacon service initialized failed!");
        });
}

InitializingBeaconCompleteSystem::InitializingBeaconCompleteSystem(AnalyticContext& context)
    : ecs::ReactiveSystem<AnalyticEntity>(context) {}

std::unique_ptr<ecs::Collector> InitializingBeaconCompleteSystem::GetTrigger(
    ecs::Context& context) {
    // Fires on the flag that Beacon's completion callback sets on the service entity.
    return ecs::AddedOf(context, AnalyticMatcher::BeaconServiceInitialized());
}

// ---- Pallix delivery -------------------------------------------------------------------------

PallixGameLevelEventListenerSystem::PallixGameLevelEventListenerSystem(AnalyticContext& context,
                                                                       const ecs::Matcher& event,
                                                                       Deliver deliver)
    : ecs::ReactiveSystem<AnalyticEntity>(context),
      context_(context),
      event_(event),
      deliver_(deliver) {}

std::unique_ptr<ecs::Collector> PallixGameLevelEventListenerSystem::GetTrigger(
    ecs::Context& context) {
    // One class serves both events: the matcher picks the entities to collect, and deliver_ picks
    // the service method they go to.
    return ecs::AddedOf(context, event_);
}

void PallixGameLevelEventListenerSystem::Execute(std::vector<AnalyticEntity*>& entities) {
    // Without a service the events are neither delivered nor destroyed here.
    if (!context_.hasPallixService() || context_.pallixService()->value == nullptr) {
        return;
    }
    IAnalyticsService* service = context_.pallixService()->value;
    for (AnalyticEntity* entity : entities) {
        // An entity can be destroyed after it was collected, and such an entity must not be read
        // or destroyed again.
        if (!entity->isEnabled()) {
            continue;
        }
        (service->*deliver_)(ParametersOf(*entity));
        // Destroyed only after the call, since the parameters are read from its components; this
        // also keeps an event from being delivered twice.
        entity->Destroy();
    }
}

// The pointer names the interface method, but the call through it is still virtual, so the
// adapter's own override runs.
PallixGameLevelStartEventListenerSystem::PallixGameLevelStartEventListenerSystem(
    AnalyticContext& context)
    : PallixGameLevelEventListenerSystem(context, AnalyticMatcher::GameLevelStart(),
                                         &IAnalyticsService::GameLevelStart) {}

PallixGameLevelFinishEventListenerSystem::PallixGameLevelFinishEventListenerSystem(
    AnalyticContext& context)
    : PallixGameLevelEventListenerSystem(context, AnalyticMatcher::GameLevelFinish(),
                                         &IAnalyticsService::GameLevelFinish) {}

}  // namespace Core::Analytics
