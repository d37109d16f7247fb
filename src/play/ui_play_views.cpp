/*
 * Keeps the game screen's labels, bar, buttons and guide hand in step with the game entities. On
 * Start each view notes its authored look or sets a first one, then attaches itself as a listener;
 * later changes arrive through its callback. Detaching happens in both OnDestroy and the
 * destructor, so it has to tolerate being repeated. Only the guide also works per frame: its
 * callback stores the end points and Update animates the hand between them.
 */
#include "src/play/ui_play_views.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/runtime/time.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_text.h"
#include "generated/contexts.h"
#include "src/play/hint_cost.h"

namespace UI {

engine::Color Dimmed(const engine::Color& color) {
    // Halfway to a dark grey: the colour fades, the white label on it still reads.
    const float grey = 0.4f;
    // A channel at 1.0 becomes 0.7 and one at 0.0 becomes 0.2; alpha is kept.
    return {(color.r + grey) * 0.5f, (color.g + grey) * 0.5f, (color.b + grey) * 0.5f, color.a};
}

// --- The level being played ---

UILevelPlayView::~UILevelPlayView() {
    level_.Detach(*this);
}

void UILevelPlayView::Start() {
    if (undoImage != nullptr) {
        // Noted before attaching, because OnLevelPlay overwrites the image's colour. Dimming
        // starts from this copy, so repeated updates do not darken it further.
        undoColor_ = undoImage->color;
    }
    level_.Attach(*this);
}

void UILevelPlayView::OnDestroy() {
    level_.Detach(*this);
}

void UILevelPlayView::OnLevelPlay(GameEntity&, int levelNumber, int movesMade, int fewestMoves,
                                  int shapesHome, int shapeCount) {
    if (levelText != nullptr) {
        levelText->text("Level " + std::to_string(levelNumber));
    }
    if (movesText != nullptr) {
        movesText->text(Core::Extension::MovesText(movesMade, fewestMoves));
    }
    if (progress != nullptr) {
        // Two of four shapes home give 0.5; a level without shapes shows an empty bar instead of
        // dividing by zero.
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
    // The cost and the authored colour are needed by OnPlayerMoney, which is called at the end of
    // this method.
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
    // The value already held is shown by a direct call; a player without the money component
    // counts as having 0.
    OnPlayerMoney(*player, player->hasPlayerMoney() ? player->playerMoney()->value : 0);
}

void UIHintButtonView::OnDestroy() {
    Detach();
}

// Clearing the pointer makes a second call do nothing. An entity that is disabled or has lost its
// listener component is left untouched.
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

// --- The guide ---

UIPlayGuideView::~UIPlayGuideView() {
    Detach();
}

void UIPlayGuideView::Start() {
    // Hidden before the level is looked up, so both stay hidden when there is no level.
    if (tipPanel != nullptr) {
        tipPanel->sceneObject().SetActive(false);
    }
    if (hand != nullptr) {
        hand->sceneObject().SetActive(false);
    }
    GameEntity* level = Contexts::sharedInstance().game.currentGameLevelEntity();
    if (level == nullptr) {
        return;
    }
    level_ = level;
    level->AddPlayGuideListener(this);
    if (const auto* guide = level->playGuide()) {
        OnPlayGuide(*level, guide->tip, guide->handShown, guide->handFrom, guide->handTo);
    }
}

void UIPlayGuideView::OnDestroy() {
    Detach();
}

void UIPlayGuideView::Detach() {
    if (level_ != nullptr && level_->isEnabled() && level_->hasPlayGuideListener()) {
        level_->RemovePlayGuideListener(this);
    }
    level_ = nullptr;
}

void UIPlayGuideView::OnPlayGuide(GameEntity&, const std::string& tip, bool handShown,
                                  const glm::vec3& handFrom, const glm::vec3& handTo) {
    if (tipPanel != nullptr) {
        tipPanel->sceneObject().SetActive(!tip.empty());
    }
    if (tipText != nullptr) {
        tipText->text(tip);
    }
    // Only the step from hidden to shown restarts the cycle. An update while the hand is showing
    // moves its end points without sending it back to the start.
    if (handShown && !handShown_) {
        shownAt_ = engine::Time::time();
    }
    handShown_ = handShown;
    from_ = handFrom;
    to_ = handTo;
    // Update returns early once the hand is not shown, so it has to be hidden here. Showing it is
    // left to Update, which knows the point in the cycle.
    if (hand != nullptr && !handShown) {
        hand->sceneObject().SetActive(false);
    }
}

void UIPlayGuideView::Update() {
    const engine::Camera* camera = engine::Camera::main();
    if (!handShown_ || hand == nullptr || camera == nullptr) {
        return;
    }
    // A cycle: the finger lands on the shape, drags to the slot, rests there, lifts away.
    const float t = std::fmod(engine::Time::time() - shownAt_, CycleSeconds);
    // Seconds into the cycle: still on the shape until 0.25, moving until 1.15, at the slot until
    // 1.5, then hidden until the cycle ends at 1.9.
    const float press = 0.25f;
    const float drag = 1.15f;
    const float rest = 1.5f;
    const bool visible = t < rest;
    hand->sceneObject().SetActive(visible);
    if (!visible) {
        return;
    }
    float along = 0.0f;
    if (t > press) {
        const float x = std::min(1.0f, (t - press) / (drag - press));
        // At t = 0.475, x is 0.225 / 0.9 = 0.25 and along is about 0.16; at the halfway point both
        // are 0.5.
        along = x * x * (3.0f - 2.0f * x);  // eased at both ends
    }
    // Converted each frame, so the path stays on the shape and the slot if the camera changes.
    const glm::vec3 a = camera->WorldToScreenPoint(from_);
    const glm::vec3 b = camera->WorldToScreenPoint(to_);
    const glm::vec2 tip = glm::vec2(a) + (glm::vec2(b) - glm::vec2(a)) * along;
    // Pressed while it drags: a little smaller.
    const float size = HandSize * hand->scaleFactor() * (t > press && t < drag ? 0.92f : 1.0f);
    // The picture is centred on the object; the fingertip sits near its top middle.
    hand->worldPosition(tip + glm::vec2(0.02f * size, -0.49f * size));
    pictures_.clear();
    hand->sceneObject().GetBehavioursInChildren(pictures_);
    // All the pictures get the same square size, so the hand and its outline shrink together on
    // the press.
    for (engine::SpriteRenderer* picture : pictures_) {
        picture->size = {size, size};
    }
}

}  // namespace UI
