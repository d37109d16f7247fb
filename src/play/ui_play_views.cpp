#include "src/play/ui_play_views.h"

#include <string>

#include "engine/ui/ui_image.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_text.h"
#include "generated/contexts.h"
#include "src/play/hint_cost.h"

namespace UI {

engine::Color Dimmed(const engine::Color& color) {
    // Halfway to a dark grey: the colour fades, the white label on it still reads.
    const float grey = 0.4f;
    return {(color.r + grey) * 0.5f, (color.g + grey) * 0.5f, (color.b + grey) * 0.5f, color.a};
}

// --- The level being played ---

UILevelPlayView::~UILevelPlayView() {
    Detach();
}

void UILevelPlayView::Start() {
    if (undoImage != nullptr) {
        undoColor_ = undoImage->color;
    }
    GameEntity* level = Contexts::sharedInstance().game.currentGameLevelEntity();
    if (level == nullptr) {
        return;
    }
    level_ = level;
    level->AddLevelPlayListener(this);
    if (const auto* play = level->levelPlay()) {
        OnLevelPlay(*level, play->levelNumber, play->movesMade, play->fewestMoves, play->shapesHome,
                    play->shapeCount);
    }
}

void UILevelPlayView::OnDestroy() {
    Detach();
}

void UILevelPlayView::Detach() {
    if (level_ != nullptr && level_->isEnabled() && level_->hasLevelPlayListener()) {
        level_->RemoveLevelPlayListener(this);
    }
    level_ = nullptr;
}

void UILevelPlayView::OnLevelPlay(GameEntity&, int levelNumber, int movesMade, int fewestMoves,
                                  int shapesHome, int shapeCount) {
    if (levelText != nullptr) {
        levelText->text("Level " + std::to_string(levelNumber));
    }
    if (movesText != nullptr) {
        std::string moves = "Moves " + std::to_string(movesMade);
        if (fewestMoves >= 0) {
            moves += " / " + std::to_string(fewestMoves);
        }
        movesText->text(std::move(moves));
    }
    if (progress != nullptr) {
        progress->value(shapeCount > 0
                            ? static_cast<float>(shapesHome) / static_cast<float>(shapeCount)
                            : 0.0f);
    }
    if (undoImage != nullptr) {
        undoImage->color = movesMade > 0 ? undoColor_ : Dimmed(undoColor_);
    }
}

// --- The Hint button ---

UIHintButtonView::~UIHintButtonView() {
    Detach();
}

void UIHintButtonView::Start() {
    cost_ = Core::Play::HintCost();
    if (image != nullptr) {
        imageColor_ = image->color;
    }
    GameEntity* player = Contexts::sharedInstance().game.currentPlayerDataEntity();
    if (player == nullptr) {
        return;
    }
    player_ = player;
    player->AddPlayerMoneyListener(this);
    OnPlayerMoney(*player, player->hasPlayerMoney() ? player->playerMoney()->value : 0);
}

void UIHintButtonView::OnDestroy() {
    Detach();
}

void UIHintButtonView::Detach() {
    if (player_ != nullptr && player_->isEnabled() && player_->hasPlayerMoneyListener()) {
        player_->RemovePlayerMoneyListener(this);
    }
    player_ = nullptr;
}

void UIHintButtonView::OnPlayerMoney(GameEntity&, int value) {
    const bool affordable = value >= cost_;
    if (label != nullptr) {
        label->text(affordable ? "Hint (" + std::to_string(cost_) + ")"
                               : "Need " + std::to_string(cost_) + " coins");
    }
    if (image != nullptr) {
        image->color = affordable ? imageColor_ : Dimmed(imageColor_);
    }
}

}  // namespace UI
