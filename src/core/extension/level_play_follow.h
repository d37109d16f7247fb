#pragma once

#include <string>

class GameEntity;
class ILevelPlayListener;

namespace Core::Extension {

// How a view follows the level being played: it registers the view's listener for LevelPlay on
// the current-game-level entity, tells it at once the value held then (so the view is live from
// its first frame), and takes the registration back when the view goes. Without that entity
// nothing is registered and the view keeps its authored content.
class LevelPlayFollow {
public:
    void Attach(ILevelPlayListener& listener);
    // Safe to call again, and after the entity's end.
    void Detach(ILevelPlayListener& listener);

private:
    GameEntity* level_ = nullptr;
};

// The moves made beside the fewest possible ("Moves 2 / 4"), or alone when the fewest is not
// known (a negative `fewestMoves`: "Moves 2").
std::string MovesText(int movesMade, int fewestMoves);

}  // namespace Core::Extension
