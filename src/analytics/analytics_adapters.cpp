/*
 * Holds the adapter methods that do something: Pallix and Beacon report completion from inside
 * Initialize, and Pallix and Tally write level events to the engine log as text.
 */
#include "src/analytics/analytics_adapters.h"

#include "engine/runtime/log.h"

namespace Adapters::PallixAnalytics {

void Pallix::Initialize(Complete complete, Failed /*failed*/) {
    // Calling an empty std::function throws, so the callback is tested first. It runs before
    // Initialize returns, so whatever it uses must be ready by then.
    if (complete) {
        complete();
    }
}

void Pallix::GameLevelStart(const EventGameLevelParameters& parameters) {
    engine::Log::Message(ParameterListText(parameters));
}

void Pallix::GameLevelFinish(const EventGameLevelParameters& parameters) {
    // Start and finish are logged by the same call, so only the parameters can tell them apart.
    engine::Log::Message(ParameterListText(parameters));
}

}  // namespace Adapters::PallixAnalytics

namespace Adapters::TallyAnalytics {

void Tally::GameLevelStart(const EventGameLevelParameters& parameters) {
    engine::Log::Message(ParameterListText(parameters));
}

void Tally::GameLevelFinish(const EventGameLevelParameters& parameters) {
    engine::Log::Message(ParameterListText(parameters));
}

}  // namespace Adapters::TallyAnalytics

namespace Adapters::BeaconAnalytics {

void Beacon::Initialize(Complete complete, Failed /*failed*/) {
    if (complete) {
        complete();
    }
}

}  // namespace Adapters::BeaconAnalytics
