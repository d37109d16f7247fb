/*
 * Assembles the gameplay systems and publishes a counter to the engine's report. The reaction to
 * loaded player data is added first, then the sprite showcase. Shape selection, target and
 * movement follow, ahead of the win, victory and lose systems. Each system is built with the same
 * Contexts object.
 */
#include "src/gameplay/game_systems.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/assets/report.h"

#include "src/gameplay/game_load_player_data_complete_react_system.h"
#include "src/gameplay/lose_condition_system.h"
#include "src/gameplay/shape_movement_system.h"
#include "src/gameplay/shape_selection_system.h"
#include "src/gameplay/shape_sprite_showcase.h"
#include "src/gameplay/shape_target_system.h"
#include "src/gameplay/victory_checker_system.h"
#include "src/gameplay/win_condition_system.h"

GameSystems::GameSystems(Contexts& contexts, GameConfig* /*gameConfig*/) {
    Add(std::make_unique<GameLoadPlayerDataCompleteReactSystem>(contexts));
    Add(std::make_unique<ShapeSpriteShowcase>(contexts));
    Add(std::make_unique<ShapeSelectionSystem>(contexts));
    Add(std::make_unique<ShapeTargetSystem>(contexts));
    Add(std::make_unique<ShapeMovementSystem>(contexts));
    Add(std::make_unique<WinConditionSystem>(contexts));
    Add(std::make_unique<VictoryCheckerSystem>(contexts));
    Add(std::make_unique<LoseConditionSystem>(contexts));
    // The lambda captures nothing and reads the static counter when it is called, so it gives the
    // value of that moment and does not depend on this object's lifetime.
    engine::Report::SetSection("completeCount",
                               [] { return nlohmann::json(WinConditionSystem::completeCount); });
}
