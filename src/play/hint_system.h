#pragma once

#include <vector>

#include "ecs/group.h"
#include "ecs/systems.h"
#include "src/play/live_level.h"

class Contexts;
class GameEntity;
namespace engine {
class AudioClip;
}

namespace Core::Play {

// Serves the Hint button (an Input entity with ButtonShowHint). While the game is started, no
// shape travels, no victory is pending and no hint is showing, it asks the solver for a
// fewest-moves answer from where the shapes stand and marks the first move's shape with
// HintTarget (the joint to send it to), for as long as the board stays as it was: the marked
// shape (or any other) setting off, an undo, or another level takes the mark away.
//
// A hint costs HintCost coins of the player's money (the play help config; 100 by default),
// taken when the hint is shown and saved with the record. With too little money, or from a
// position where no moves bring every shape home (or one too large to search), nothing is
// shown, nothing is taken and the soft "blocked" sound answers the press.
class HintSystem final : public ecs::IExecuteSystem {
public:
    explicit HintSystem(Contexts& contexts);
    void Execute() override;

    // The shape the hint marks now, or null.
    GameEntity* hinted() const { return hinted_; }

private:
    bool CanHint() const;
    void Hint();
    void Clear();
    void Refuse();

    Contexts& contexts_;
    ecs::Group& requests_;
    ecs::Group& travelling_;
    LiveLevel level_;
    engine::AudioClip* blocked_ = nullptr;
    int cost_ = 0;
    GameEntity* hinted_ = nullptr;
    std::vector<int> board_;  // the shapes' joints when the hint was shown
    std::vector<int> now_;    // reused
};

}  // namespace Core::Play
