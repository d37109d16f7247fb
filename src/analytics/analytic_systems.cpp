/*
 * Assembles the analytics pipeline, with one system for setup and three for level events. Setup
 * needs only the analytic context, while the level systems also take the game and state contexts.
 */
#include "src/analytics/analytic_systems.h"

#include <memory>

#include "src/analytics/game_level_event_systems.h"
#include "src/analytics/initialize_analytics_system.h"

namespace Core::Analytics {

AnalyticSystems::AnalyticSystems(AnalyticContext& analyticContext, GameContext& gameContext,
                                 StateContext& stateContext) {
    Add(std::make_unique<InitializeAnalyticsSystem>(analyticContext));
    Add(std::make_unique<GameLevelStartReactSystem>(analyticContext, gameContext, stateContext));
    // Winning and losing have a system each, and both are added after the start system.
    Add(std::make_unique<GameLevelFinishWithWinReactSystem>(analyticContext, gameContext,
                                                            stateContext));
    Add(std::make_unique<GameLevelFinishWithLooseReactSystem>(analyticContext, gameContext,
                                                              stateContext));
}

}  // namespace Core::Analytics
