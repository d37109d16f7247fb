#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "ecs/group.h"
#include "ecs/systems.h"
#include "src/play/live_level.h"

class Contexts;
class GameEntity;

namespace Core::Play {

// What the game screen teaches, kept in PlayGuide on the current-game-level entity for its
// view: the hand that shows the gesture and one line of text.
//
// - The first level shows the gesture until its first move: a hand dragging from the shape
//   toward its slot, with the line "Drag the shape toward its slot".
// - Level UndoTipLevel, a two-shape level that cannot be lost and comes before the first that
//   can, points at the way back while there is a move to take back: "Undo takes back a move"
//   from its first move until the next move or the undo.
// - The first level the player meets that can be lost (some position it can reach has no way
//   left to bring every shape home) shows "Stuck? Undo, or restart" once: from its start until
//   the first move, and again whenever the board comes to rest in such a position while that
//   level is played. The preferences remember that it was shown (StuckTipKey), so no later
//   level shows it that way.
// - A Hint pressed where no moves bring every shape home shows the same line, in any level,
//   until the board changes.
class PlayGuideSystem final : public ecs::IExecuteSystem {
public:
    static constexpr const char* DragTip = "Drag the shape toward its slot";
    static constexpr const char* StuckTip = "Stuck? Undo, or restart";
    static constexpr const char* StuckTipKey = "play.stuckTipShown";
    static constexpr const char* UndoTip = "Undo takes back a move";
    static constexpr int UndoTipLevel = 7;
    // A level with more positions than this is taken for no first trap: its census is not
    // taken, and it shows no way-back tip.
    static constexpr std::int64_t CensusLimit = 20'000;

    explicit PlayGuideSystem(Contexts& contexts);
    void Execute() override;

private:
    void StartLevel();
    bool DeadHere();
    void Publish(GameEntity& holder, const std::string& tip, bool hand, const glm::vec3& from,
                 const glm::vec3& to);

    Contexts& contexts_;
    ecs::Group& travelling_;
    ecs::Group& hintRequests_;
    LiveLevel level_;
    bool teaching_ = false;    // this level teaches the way back
    bool remembered_ = false;  // the preferences know it was shown
    int movesSeen_ = -1;       // the move count the board's state was judged at
    bool deadHere_ = false;    // the board at rest cannot be finished
    bool hintFoundNoWay_ = false;
    std::vector<int> hintBoard_;  // the board when the hint found no way
    std::vector<int> joints_;     // reused
};

}  // namespace Core::Play
