#pragma once

#include "generated/game_listeners.h"
#include "src/core/extension/beh_adv.h"
#include "src/core/extension/level_play_follow.h"

class GameEntity;

namespace engine {
class Text;
}

namespace UI {

// The victory screen's result: the stars the win earns ("★★☆", three at the fewest moves, two
// at up to two more, one beyond) and the moves made beside the fewest ("Moves 5 / 4"). It
// follows the level's play (`LevelPlay` on the current-game-level entity) from the first time the
// victory screen shows, so it always shows the last level's final count.
class UIVictoryResultView final : public Core::Extension::BehAdvUi, public ILevelPlayListener {
public:
    engine::Text* starsText = nullptr;
    engine::Text* movesText = nullptr;

    ~UIVictoryResultView() override;
    void OnLevelPlay(GameEntity& entity, int levelNumber, int movesMade, int fewestMoves,
                     int shapesHome, int shapeCount) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Core::Extension::LevelPlayFollow level_;
};

}  // namespace UI
