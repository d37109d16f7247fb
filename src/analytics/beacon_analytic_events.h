#pragma once

#include <string_view>

namespace Adapters::BeaconAnalytics {

// Named Beacon events with the level as their one parameter, written to the log. Nothing in the
// game calls them yet.
class BeaconAnalyticEvents {
public:
    static constexpr std::string_view EventGameStart = "Game_Start";
    static constexpr std::string_view EventGameEnd = "Game_End";
    static constexpr std::string_view ParameterGameLevel = "Game_Level";

    static void GameStart(int level);
    static void GameEnd(int level);

private:
    static void DebugOut(std::string_view message);
};

}  // namespace Adapters::BeaconAnalytics
