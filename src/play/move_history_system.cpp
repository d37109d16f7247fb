/*
 * A frame runs in a fixed order: follow the level, start afresh on a new one, carry on an undo
 * under way, count moves, take a new undo, publish. The board last seen at rest is compared with
 * the live joints, and each difference pushes the old board on a stack whose size is the move
 * count. An undo pops that stack and moves the shapes at once, while a phase and a kept board
 * carry the completions over the next frames. Counting before undoing keeps the resting board
 * current when the undo replaces it.
 */
#include "src/play/move_history_system.h"

#include "engine/scene/transform.h"
#include "generated/contexts.h"
#include "src/gameplay/finish.h"
#include "src/gameplay/game_started.h"
#include "src/gameplay/rail_joint.h"
#include "src/gameplay/shape.h"
#include "src/gameplay/win_condition_system.h"
#include "src/levels/level_solver.h"
#include "src/play/level_number.h"

namespace Core::Play {
namespace {

// The entity of the Finish behaviour a finish joint leads to, or null.
GameEntity* FinishEntityOf(const GameEntity* joint) {
    // Each test guards the next one: the reference is read only after the joint is known to be a
    // finish that has one.
    if (joint == nullptr || !joint->isFinish() || !joint->hasFinishReference() ||
        joint->finishReference()->finishRef == nullptr) {
        return nullptr;
    }
    return joint->finishReference()->finishRef->GameEntity();
}

std::string VisualOf(const GameEntity& shape) {
    const Shape* own = shape.hasShapeReference() ? shape.shapeReference()->shapeRef : nullptr;
    return own != nullptr ? own->shapeVisualName() : std::string();
}

}  // namespace

MoveHistorySystem::MoveHistorySystem(Contexts& contexts)
    : contexts_(contexts),
      undoRequests_(contexts.input.GetGroup(InputMatcher::ButtonUndoMove())),
      travelling_(contexts.game.GetGroup(GameMatcher::TargetSet())),
      shapeSprites_(contexts.game.GetGroup(GameMatcher::ShapeSpriteName())) {}

void MoveHistorySystem::Execute() {
    following_ = level_.Follow(contexts_);
    if (!following_) {
        return;
    }
    if (level_.rebuilt()) {
        StartLevel();
    }
    if (Gameplay::IsGameStarted(contexts_)) {
        FinishUndo();
        CountMoves();
        if (undoRequests_.count() > 0 && CanUndo()) {
            Undo();
        }
    }
    // Also reached before the game is started, so a freshly built level has its numbers published
    // before the first move.
    Publish();
}

BoardSnapshot MoveHistorySystem::Board() const {
    BoardSnapshot board;
    level_.Joints(board.joints);
    for (const GameEntity* shape : level_.shapes()) {
        board.completed.push_back(shape->isCompleted());
    }
    return board;
}

void MoveHistorySystem::StartLevel() {
    history_.clear();
    phase_ = UndoPhase::None;
    rest_ = Board();
    levelNumber_ = PlayedLevelNumber(contexts_);
    // Solves the level as it was read, not the live board, so the fewest moves stay fixed however
    // the shapes are moved later.
    Core::GameLevels::LevelSolver solver(level_.reading().graph);
    const auto result = solver.Solve();
    fewest_ = result.solvable ? static_cast<int>(result.moves.size()) : -1;
}

void MoveHistorySystem::CountMoves() {
    // Skipping a frame loses no move: the resting board is unchanged, so the difference is still
    // there when the joints can be read again.
    if (!level_.Joints(joints_) || joints_.size() != rest_.joints.size()) {
        return;
    }
    const auto& shapes = level_.shapes();
    // Shapes that settle in the same frame count as separate moves. Going from joints {1, 5} to
    // {2, 6} pushes {1, 5}, then {2, 5}, and leaves {2, 6} as the resting board.
    for (std::size_t i = 0; i < joints_.size(); ++i) {
        if (joints_[i] != rest_.joints[i]) {
            // Shape i came to rest somewhere else: the board before it is one to go back to.
            history_.push_back(rest_);
            rest_.joints[i] = joints_[i];
            rest_.completed[i] = shapes[i]->isCompleted();
        }
    }
    // A travelling shape keeps the completion it had when it left.
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // Refreshed every frame and not only on a move, so a completion given after the arrival is
        // in the resting board before the next move pushes it.
        if (!shapes[i]->isTargetSet()) {
            rest_.completed[i] = shapes[i]->isCompleted();
        }
    }
}

void MoveHistorySystem::FinishUndo() {
    if (phase_ == UndoPhase::None) {
        return;
    }
    // The outcome systems have seen the last frame's changes: the board says what the count is.
    int completed = 0;
    for (const GameEntity* shape : level_.shapes()) {
        completed += shape->isCompleted() ? 1 : 0;
    }
    // Set before Complete runs, so the completions about to be given back are not in this frame's
    // figure.
    WinConditionSystem::completeCount = completed;
    // Undo runs later in the frame than this, so its phase is first acted on a frame later. If the
    // undo is taken in frame 1, frame 2 gives the completions back and frame 3 returns to None,
    // early enough for a new request in frame 3 to be accepted.
    if (phase_ == UndoPhase::Complete) {
        phase_ = UndoPhase::Recount;
        Complete(undone_);
    } else {
        phase_ = UndoPhase::None;
    }
}

bool MoveHistorySystem::CanUndo() const {
    if (phase_ != UndoPhase::None || history_.empty() || travelling_.count() > 0 ||
        WinConditionSystem::finished) {
        return false;
    }
    const GameEntity* holder = contexts_.game.currentGameLevelEntity();
    // Without a level holder there is no victory time to wait for, so the undo is allowed.
    return holder == nullptr || !holder->hasGoToVictoryTime();
}

void MoveHistorySystem::Undo() {
    BoardSnapshot board = std::move(history_.back());
    history_.pop_back();
    // Two shapes settling together can leave a board that never stood: from {1, 2} to {2, 3} the
    // history gains {1, 2} and then {2, 2}. The second has both shapes on joint 2, so it is
    // skipped and {1, 2} comes back. The move count falls by two.
    while (!board.Consistent() && !history_.empty()) {
        board = std::move(history_.back());
        history_.pop_back();
    }
    if (!board.Consistent()) {
        return;  // nothing that stood: leave the board as it is
    }
    Withdraw(board);
    // The resting board must change together with the shapes, or CountMoves would take their
    // return for new moves.
    rest_ = board;
    undone_ = std::move(board);
    phase_ = UndoPhase::Complete;
}

void MoveHistorySystem::Withdraw(const BoardSnapshot& board) {
    const auto& shapes = level_.shapes();
    const auto& joints = level_.reading().joints;
    // Completions that go first, so that a finish changing hands ends up held.
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        GameEntity& shape = *shapes[i];
        const int was = level_.JointIndex(shape.currentRailJoint()->currentRailJoint);
        // A completion stays only if the older board has it on this same joint. A shape completed
        // at another finish then loses it here and gets it back from Complete.
        if (!shape.isCompleted() || (board.completed[i] && was == board.joints[i])) {
            continue;
        }
        // The finish is found through the joint the shape still stands on, which is why this pass
        // comes before the one that changes the joints.
        if (GameEntity* finish = FinishEntityOf(level_.JointEntity(was))) {
            finish->isCompleted(false);
        }
        shape.isCompleted(false);
        const std::string visual = VisualOf(shape);
        for (ecs::Entity* e : shapeSprites_) {
            auto* sprite = static_cast<GameEntity*>(e);
            // The sprites are matched by visual name, and only coloured ones go back to white.
            if (sprite->isColoredSprite() && sprite->shapeSpriteName()->shapeName == visual) {
                sprite->ReplaceShapeColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
                sprite->isColoredSprite(false);
            }
        }
    }
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        GameEntity& shape = *shapes[i];
        auto* joint = const_cast<RailJoint*>(joints[static_cast<std::size_t>(board.joints[i])]);
        if (shape.hasTransform()) {
            shape.transform()->value->position(joint->transform().position());
        }
        // A shape already on its joint keeps its components; only its position is set again. For
        // the others the current, previous and target joints all become the same one, so none
        // still points at the move taken back.
        if (shape.currentRailJoint()->currentRailJoint != joint) {
            shape.ReplaceCurrentRailJoint(joint);
            shape.ReplacePreviousRailJoint(joint);
            shape.ReplaceTargetLocation(joint);
        }
    }
    for (std::size_t j = 0; j < joints.size(); ++j) {
        GameEntity* entity = level_.JointEntity(static_cast<int>(j));
        if (entity == nullptr) {
            continue;
        }
        // Worked out anew for every joint from the whole board, so the result does not depend on
        // which shape left or arrived first. A board of {2, 5} leaves joints 2 and 5 taken and the
        // others free.
        bool taken = false;
        for (int at : board.joints) {
            taken = taken || at == static_cast<int>(j);
        }
        entity->isTaken(taken);
    }
}

void MoveHistorySystem::Complete(const BoardSnapshot& board) {
    const auto& shapes = level_.shapes();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        GameEntity& shape = *shapes[i];
        // A shape that has set off since the undo is passed over, because the completion belongs
        // to the joint it was put back on.
        if (!board.completed[i] || shape.isCompleted() || shape.isTargetSet()) {
            continue;
        }
        if (GameEntity* finish = FinishEntityOf(level_.JointEntity(board.joints[i]))) {
            finish->isCompleted(true);
        }
        shape.isCompleted(true);
        const std::string visual = VisualOf(shape);
        for (ecs::Entity* e : shapeSprites_) {
            auto* sprite = static_cast<GameEntity*>(e);
            // A sprite already coloured is left alone, and a shape without a colour leaves its
            // sprites as they are.
            if (!sprite->isColoredSprite() && shape.hasShapeColor() &&
                sprite->shapeSpriteName()->shapeName == visual) {
                sprite->ReplaceShapeColor(shape.shapeColor()->colorValue);
                sprite->isColoredSprite(true);
            }
        }
    }
}

void MoveHistorySystem::Publish() {
    GameEntity* holder = contexts_.game.currentGameLevelEntity();
    if (holder == nullptr) {
        return;
    }
    int home = 0;
    for (const GameEntity* shape : level_.shapes()) {
        home += shape->isCompleted() ? 1 : 0;
    }
    const int made = movesMade();
    const int count = static_cast<int>(level_.shapes().size());
    // The component is replaced only when a number differs, so an unchanged board causes no
    // replacement from frame to frame.
    if (const auto* play = holder->levelPlay();
        play != nullptr && play->levelNumber == levelNumber_ && play->movesMade == made &&
        play->fewestMoves == fewest_ && play->shapesHome == home && play->shapeCount == count) {
        return;
    }
    holder->ReplaceLevelPlay(levelNumber_, made, fewest_, home, count);
}

}  // namespace Core::Play
