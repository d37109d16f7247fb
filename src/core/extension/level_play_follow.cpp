/*
 * Registers a view's listener on the current level's entity, takes it back later and formats the
 * move counter. level_ keeps the entity from Attach, so Detach goes to that same entity even if
 * another level has become current.
 */
#include "src/core/extension/level_play_follow.h"

#include "generated/contexts.h"

namespace Core::Extension {

void LevelPlayFollow::Attach(ILevelPlayListener& listener) {
    GameEntity* level = Contexts::sharedInstance().game.currentGameLevelEntity();
    if (level == nullptr) {
        return;
    }
    level_ = level;
    level->AddLevelPlayListener(&listener);
    if (const auto* play = level->levelPlay()) {
        listener.OnLevelPlay(*level, play->levelNumber, play->movesMade, play->fewestMoves,
                             play->shapesHome, play->shapeCount);
    }
}

void LevelPlayFollow::Detach(ILevelPlayListener& listener) {
    if (level_ != nullptr && level_->isEnabled() && level_->hasLevelPlayListener()) {
        level_->RemoveLevelPlayListener(&listener);
    }
    level_ = nullptr;
}

std::string MovesText(int movesMade, int fewestMoves) {
    std::string text = "Moves " + std::to_string(movesMade);
    // Zero counts as known: (2, 0) gives "Moves 2 / 0", (2, -1) gives "Moves 2".
    if (fewestMoves >= 0) {
        text += " / " + std::to_string(fewestMoves);
    }
    return text;
}

}  // namespace Core::Extension
