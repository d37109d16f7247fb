#pragma once

#include <vector>

#include "ecs/group.h"
#include "ecs/systems.h"
#include "src/play/board_snapshot.h"
#include "src/play/live_level.h"

class Contexts;
class GameEntity;

namespace Core::Play {

// Counts the moves of the level being played, keeps the board as it stood before each, and
// takes the last move back on an Undo request. Keeps `LevelPlay` on the current-game-level
// entity up to date: the level's number, the moves made, the fewest possible (solved once when
// the level is built; -1 when the solver cannot tell), the shapes home and the shape count.
//
// A move is a shape coming to rest on another joint than the one it left: a bounce back home, a
// release that sends nothing and a re-target back to where the shape stood count nothing. Moves
// are counted only while the game is started.
//
// Undo (an Input entity with ButtonUndoMove), only while the game is started, no shape travels
// and no victory is pending: every shape goes back to the joint it stood on before the last move
// with its completion (and its finish's) as it was then; the joints' Taken and the showcase
// colours follow. Should the board before the last move have two shapes on one joint (a shape
// settled on a joint another had just left, both travelling), the move before goes too, until
// the board is one that stood.
//
// The outcome systems count completions one per frame each way, and declare the victory the
// moment their count reaches the number of shapes; an undo that withdrew and gave completions
// in one frame could make them count a victory that is not there. So an undo takes three
// frames: the shapes go back and lose the completions they did not have (this frame); the
// counter is set from the board and the completions they had come back (the next); the counter
// is set from the board again (the one after). No further undo is taken meanwhile.
class MoveHistorySystem final : public ecs::IExecuteSystem {
public:
    explicit MoveHistorySystem(Contexts& contexts);
    void Execute() override;

    int movesMade() const { return static_cast<int>(history_.size()); }

private:
    void StartLevel();
    void CountMoves();
    bool CanUndo() const;
    void Undo();
    void FinishUndo();
    // Puts the shapes where `board` has them, withdrawing completions it does not hold.
    void Withdraw(const BoardSnapshot& board);
    // Gives back the completions `board` holds.
    void Complete(const BoardSnapshot& board);
    void Publish();
    BoardSnapshot Board() const;

    Contexts& contexts_;
    ecs::Group& undoRequests_;
    ecs::Group& travelling_;
    ecs::Group& shapeSprites_;
    LiveLevel level_;
    bool following_ = false;
    int fewest_ = -1;
    int levelNumber_ = 1;
    // The board as last seen at rest, shape by shape (a travelling shape keeps where it left).
    BoardSnapshot rest_;
    std::vector<BoardSnapshot> history_;
    std::vector<int> joints_;  // reused
    enum class UndoPhase { None, Complete, Recount };
    UndoPhase phase_ = UndoPhase::None;
    BoardSnapshot undone_;  // the board an undo goes back to, while it takes its frames
};

}  // namespace Core::Play
