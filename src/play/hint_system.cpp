/*
 * Each frame follows the level, then drops a mark the board has outgrown, and only then looks at
 * requests, so a press can bring a new hint in the frame the old one ends. A hint has to pass the
 * state check, the price and the solver before anything is changed. The joints kept at that moment
 * are compared with the live ones on later frames, and a difference ends the hint.
 */
#include "src/play/hint_system.h"

#include "engine/runtime/log.h"
#include "generated/contexts.h"
#include "src/core/configs/configs_catalogs_manager.h"
#include "src/core/configs/play_help_config.h"
#include "src/gameplay/game_started.h"
#include "src/gameplay/rail_joint.h"
#include "src/gameplay/sound_request.h"
#include "src/gameplay/win_condition_system.h"
#include "src/levels/level_solver.h"
#include "src/play/blocked_move_system.h"
#include "src/play/hint_cost.h"

namespace Core::Play {

HintSystem::HintSystem(Contexts& contexts)
    : contexts_(contexts),
      requests_(contexts.input.GetGroup(InputMatcher::ButtonShowHint())),
      travelling_(contexts.game.GetGroup(GameMatcher::TargetSet())),
      cost_(HintCost()) {
    try {
        blocked_ = Core::Configs::ConfigsCatalogsManager::GetConfig<PlayHelpConfig>()->blocked;
    } catch (const std::exception&) {
        // The blocked-move system has said so already.
    }
}

void HintSystem::Execute() {
    const bool following = level_.Follow(contexts_);
    if (hinted_ != nullptr) {
        // The order counts: Joints fills now_ before it is compared, and its failure already
        // counts as a move, so a partly filled list is not compared.
        const bool moved = !following || level_.rebuilt() || travelling_.count() > 0 ||
                           !level_.Joints(now_) || now_ != board_ || !hinted_->isEnabled();
        if (moved) {
            Clear();
        }
    }
    if (following && requests_.count() > 0 && Gameplay::IsGameStarted(contexts_)) {
        // A press that fails this check is dropped without a sound; only the refusals inside Hint
        // are heard.
        if (CanHint()) {
            Hint();
        }
    }
}

bool HintSystem::CanHint() const {
    if (hinted_ != nullptr || travelling_.count() > 0 || WinConditionSystem::finished) {
        return false;
    }
    const GameEntity* holder = contexts_.game.currentGameLevelEntity();
    return holder == nullptr || !holder->hasGoToVictoryTime();
}

void HintSystem::Refuse() {
    Gameplay::RequestSound(contexts_, BlockedMoveSystem::Volume, BlockedMoveSystem::Pitch,
                           blocked_);
}

void HintSystem::Hint() {
    GameEntity* player = contexts_.game.currentPlayerDataEntity();
    const int money =
        player != nullptr && player->hasPlayerMoney() ? player->playerMoney()->value : 0;
    // The price comes before the search, so a player who cannot pay does not start the solver.
    // Having exactly the cost is enough: 100 coins at a cost of 100 leave 0.
    if (player == nullptr || money < cost_) {
        Refuse();
        return;
    }
    Core::GameLevels::LevelGraph graph;
    if (!level_.Board(graph)) {
        Refuse();
        return;
    }
    Core::GameLevels::LevelSolver solver(graph);
    const auto result = solver.Solve();
    // A solvable board can still need no moves, and front() must not be called on an empty list.
    if (!result.solvable || result.moves.empty()) {
        Refuse();
        return;
    }
    const auto& move = result.moves.front();
    // Board lists the shapes in the order of shapes(), so the solver's shape index picks the live
    // entity directly.
    GameEntity* shape = level_.shapes()[static_cast<std::size_t>(move.shape)];
    auto* target =
        const_cast<RailJoint*>(level_.reading().joints[static_cast<std::size_t>(move.target)]);
    player->ReplacePlayerMoney(money - cost_);
    player->systemTriggerSaveData(true);
    shape->ReplaceHintTarget(target);
    hinted_ = shape;
    level_.Joints(board_);
}

void HintSystem::Clear() {
    if (hinted_ != nullptr && hinted_->isEnabled() && hinted_->hasHintTarget()) {
        hinted_->RemoveHintTarget();
    }
    hinted_ = nullptr;
}

}  // namespace Core::Play
