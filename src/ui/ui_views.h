#pragma once

#include "generated/game_listeners.h"
#include "src/core/extension/beh_adv.h"

class GameEntity;

namespace engine {
class Slider;
class Text;
}  // namespace engine

// Views of the player record. Each registers itself as a listener on the current player-data
// entity when it first becomes active, and shows the value held at that moment, so it is live
// from then on; without a player record it keeps its authored content.
namespace UI {

class UIPlayerDataView : public Core::Extension::BehAdvUi {
public:
    ~UIPlayerDataView() override;

protected:
    void Start() override;
    void OnDestroy() override;

    // Adds this view's listener to the record and shows the current value if there is one.
    virtual void Register(GameEntity& playerData) = 0;
    virtual void Unregister(GameEntity& playerData) = 0;
    // Takes the listener off the record; each view's destructor calls it while it is whole.
    void Detach();

private:
    GameEntity* playerData_ = nullptr;
};

class UILevelProgressView final : public UIPlayerDataView, public IPlayerGameLevelProgressListener {
public:
    engine::Slider* slider = nullptr;

    ~UILevelProgressView() override;
    void OnPlayerGameLevelProgress(GameEntity& entity, float value) override;

protected:
    void Register(GameEntity& playerData) override;
    void Unregister(GameEntity& playerData) override;
};

class UIPlayerMoneyView final : public UIPlayerDataView, public IPlayerMoneyListener {
public:
    engine::Text* moneyTextField = nullptr;

    ~UIPlayerMoneyView() override;
    void OnPlayerMoney(GameEntity& entity, int value) override;

protected:
    void Register(GameEntity& playerData) override;
    void Unregister(GameEntity& playerData) override;
};

class UIPlayerMoneyRewardView final : public UIPlayerDataView, public IPlayerMoneyRewardListener {
public:
    engine::Text* levelMoneyRewardTextField = nullptr;

    ~UIPlayerMoneyRewardView() override;
    void OnPlayerMoneyReward(GameEntity& entity, int value) override;

protected:
    void Register(GameEntity& playerData) override;
    void Unregister(GameEntity& playerData) override;
};

// The victory screen's x3 button: shown while the win's reward can still be multiplied, hidden
// once it has been (and shown again by the next win's reward). It sits on the button's object.
class UIXRewardOfferView final : public UIPlayerDataView,
                                 public IPlayerMoneyRewardListener,
                                 public IPlayerRewardMultiplyListener {
public:
    ~UIXRewardOfferView() override;
    void OnPlayerMoneyReward(GameEntity& entity, int value) override;
    void OnPlayerRewardMultiply(GameEntity& entity, int value) override;

protected:
    void Register(GameEntity& playerData) override;
    void Unregister(GameEntity& playerData) override;

private:
    void Show(bool shown);
};

}  // namespace UI
