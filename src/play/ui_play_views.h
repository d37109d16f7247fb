#pragma once

#include "engine/render/color.h"
#include "engine/scene/behaviour.h"
#include "generated/game_listeners.h"
#include "src/core/extension/level_play_follow.h"

class GameEntity;

namespace engine {
class Image;
class RectTransform;
class Slider;
class SpriteRenderer;
class Text;
}  // namespace engine

// Views of the game screen around the puzzle. Each listens to an entity from its first frame on
// and shows the value held then, so it is live from the start; without that entity it keeps its
// authored content.
namespace UI {

// The level being played: its number ("Level 3"), the moves made and the fewest possible
// ("Moves 2 / 4", or "Moves 2" when the fewest is not known), the bar filled with the share of
// shapes home, and the Undo button dimmed while there is no move to take back. Listens to
// LevelPlay on the current-game-level entity.
class UILevelPlayView final : public engine::Behaviour, public ILevelPlayListener {
public:
    engine::Text* levelText = nullptr;
    engine::Text* movesText = nullptr;
    engine::Slider* progress = nullptr;
    engine::Image* undoImage = nullptr;

    ~UILevelPlayView() override;
    void OnLevelPlay(GameEntity& entity, int levelNumber, int movesMade, int fewestMoves,
                     int shapesHome, int shapeCount) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Core::Extension::LevelPlayFollow level_;
    engine::Color undoColor_;
};

// The Hint button's label: the price while the player's money covers it ("Hint (100)"), and
// what is missing when it does not ("Need 100 coins"), with the button dimmed. Listens to
// PlayerMoney on the current player-data entity; the price is the play help config's.
class UIHintButtonView final : public engine::Behaviour, public IPlayerMoneyListener {
public:
    engine::Text* label = nullptr;
    engine::Image* image = nullptr;

    ~UIHintButtonView() override;
    void OnPlayerMoney(GameEntity& entity, int value) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Detach();
    GameEntity* player_ = nullptr;
    engine::Color imageColor_;
    int cost_ = 0;
};

// The guide of the game screen: the tip line's panel shown with PlayGuide's text (hidden when
// there is none), and the hand that shows the gesture, moving again and again from the
// shape's point of the screen to the slot's, its fingertip on the way. Listens to PlayGuide on
// the current-game-level entity. The hand's pictures (the hand and its outline) are the
// SpriteRenderers on `hand` and its children; they are sized by the canvas's scale.
class UIPlayGuideView final : public engine::Behaviour, public IPlayGuideListener {
public:
    static constexpr float HandSize = 190.0f;  // canvas units
    static constexpr float CycleSeconds = 1.9f;

    engine::RectTransform* tipPanel = nullptr;
    engine::Text* tipText = nullptr;
    engine::RectTransform* hand = nullptr;

    ~UIPlayGuideView() override;
    void OnPlayGuide(GameEntity& entity, const std::string& tip, bool handShown,
                     const glm::vec3& handFrom, const glm::vec3& handTo) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Detach();
    GameEntity* level_ = nullptr;
    bool handShown_ = false;
    glm::vec3 from_{0.0f};
    glm::vec3 to_{0.0f};
    float shownAt_ = 0.0f;
    std::vector<engine::SpriteRenderer*> pictures_;  // reused
};

// Dims a colour for a button that cannot be used now.
engine::Color Dimmed(const engine::Color& color);

}  // namespace UI
