/*
 * Formats a named event and its level as one line of text and writes it to the engine log inside
 * an orange colour tag. GameStart(3) yields "BeaconAnalyticEvents.Event [Game_Start] Parameter
 * Game_Level=[3]".
 */
#include "src/analytics/beacon_analytic_events.h"

#include <string>

#include "engine/runtime/log.h"

namespace Adapters::BeaconAnalytics {

namespace {

std::string EventText(std::string_view event, int level) {
    return "Event [" + std::string(event) + "] Parameter " +
           std::string(BeaconAnalyticEvents::ParameterGameLevel) + "=[" + std::to_string(level) +
           "]";
}

}  // namespace

void BeaconAnalyticEvents::GameStart(int level) {
    DebugOut(EventText(EventGameStart, level));
}

void BeaconAnalyticEvents::GameEnd(int level) {
    DebugOut(EventText(EventGameEnd, level));
}

void BeaconAnalyticEvents::DebugOut(std::string_view message) {
    engine::Log::Message("<color=orange>BeaconAnalyticEvents." + std::string(message) + "</color>");
}

}  // namespace Adapters::BeaconAnalytics
