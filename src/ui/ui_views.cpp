/*
 * Shows values of the player record in the UI. Start finds the record and passes it to the derived
 * Register, which adds the listener and shows what the record already holds. Detach undoes this
 * through the derived Unregister and forgets the record, so OnDestroy and the destructor can both
 * call it. Each derived destructor has to do so itself, because the base destructor can no longer
 * reach the derived Unregister.
 */
#include "src/ui/ui_views.h"

#include <string>

#include "engine/runtime/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_text.h"
#include "generated/contexts.h"

namespace UI {
namespace {

// Names the object and the unset field, so the missing link can be found in the scene.
void Missing(const engine::Behaviour& view, const char* type, const char* field) {
    engine::Log::Error(std::string(type) + " on \"" + view.sceneObject().name() + "\" has no " +
                       field + "; the value is not shown");
}

}  // namespace

// --- The registration shared by the views ---

UIPlayerDataView::~UIPlayerDataView() {
    // Derived parts are gone by now: their destructors detached already.
    playerData_ = nullptr;
}

void UIPlayerDataView::Start() {
    GameEntity* record = Contexts::sharedInstance().game.currentPlayerDataEntity();
    // The record is looked for once: a view that finds none here is not registered later, and
    // Detach then has nothing to undo.
    if (record == nullptr) {
        engine::Log::Warning(typeName() + " on \"" + sceneObject().name() +
                             "\": there is no player record to show; the authored content stays");
        return;
    }
    playerData_ = record;
    Register(*record);
}

void UIPlayerDataView::OnDestroy() {
    Detach();
    BehAdvUi::OnDestroy();
}

void UIPlayerDataView::Detach() {
    // A record that is no longer enabled is forgotten without being touched.
    if (playerData_ != nullptr && playerData_->isEnabled()) {
        Unregister(*playerData_);
    }
    playerData_ = nullptr;
}

// --- Level progress ---

UILevelProgressView::~UILevelProgressView() {
    Detach();
}

void UILevelProgressView::OnPlayerGameLevelProgress(GameEntity&, float value) {
    if (slider == nullptr) {
        Missing(*this, "UILevelProgressView", "slider");
        return;
    }
    slider->value(value);
}

void UILevelProgressView::Register(GameEntity& playerData) {
    playerData.AddPlayerGameLevelProgressListener(this);
    // The pointer is null while the record holds no progress; the slider then keeps its authored
    // value until the first change. A value already there goes through the same callback as later
    // changes.
    if (const auto* progress = playerData.playerGameLevelProgress()) {
        OnPlayerGameLevelProgress(playerData, progress->value);
    }
}

void UILevelProgressView::Unregister(GameEntity& playerData) {
    // The listener list may be gone from the record already, so it is tested before the removal.
    if (playerData.hasPlayerGameLevelProgressListener()) {
        playerData.RemovePlayerGameLevelProgressListener(this);
    }
}

// --- Money ---

UIPlayerMoneyView::~UIPlayerMoneyView() {
    Detach();
}

void UIPlayerMoneyView::OnPlayerMoney(GameEntity&, int value) {
    if (moneyTextField == nullptr) {
        Missing(*this, "UIPlayerMoneyView", "moneyTextField");
        return;
    }
    moneyTextField->text(std::to_string(value));
}

void UIPlayerMoneyView::Register(GameEntity& playerData) {
    playerData.AddPlayerMoneyListener(this);
    if (const auto* money = playerData.playerMoney()) {
        OnPlayerMoney(playerData, money->value);
    }
}

void UIPlayerMoneyView::Unregister(GameEntity& playerData) {
    if (playerData.hasPlayerMoneyListener()) {
        playerData.RemovePlayerMoneyListener(this);
    }
}

// --- Money reward ---

UIPlayerMoneyRewardView::~UIPlayerMoneyRewardView() {
    Detach();
}

void UIPlayerMoneyRewardView::OnPlayerMoneyReward(GameEntity&, int value) {
    if (levelMoneyRewardTextField == nullptr) {
        Missing(*this, "UIPlayerMoneyRewardView", "levelMoneyRewardTextField");
        return;
    }
    // A reward of 50 reads "+50".
    levelMoneyRewardTextField->text("+" + std::to_string(value));
}

void UIPlayerMoneyRewardView::Register(GameEntity& playerData) {
    playerData.AddPlayerMoneyRewardListener(this);
    if (const auto* reward = playerData.playerMoneyReward()) {
        OnPlayerMoneyReward(playerData, reward->value);
    }
}

void UIPlayerMoneyRewardView::Unregister(GameEntity& playerData) {
    if (playerData.hasPlayerMoneyRewardListener()) {
        playerData.RemovePlayerMoneyRewardListener(this);
    }
}

// --- The x3 offer ---

UIXRewardOfferView::~UIXRewardOfferView() {
    Detach();
}

void UIXRewardOfferView::OnPlayerMoneyReward(GameEntity& entity, int) {
    // A new reward brings the offer back unless the record already carries a multiplier.
    Show(!entity.hasPlayerRewardMultiply());
}

void UIXRewardOfferView::OnPlayerRewardMultiply(GameEntity&, int) {
    // The arrival of a multiplier is enough to end the offer, whatever its value.
    Show(false);
}

void UIXRewardOfferView::Register(GameEntity& playerData) {
    playerData.AddPlayerMoneyRewardListener(this);
    playerData.AddPlayerRewardMultiplyListener(this);
    // Sets the button either way, so with no reward on the record it starts hidden.
    Show(playerData.hasPlayerMoneyReward() && !playerData.hasPlayerRewardMultiply());
}

void UIXRewardOfferView::Unregister(GameEntity& playerData) {
    // Two listeners were added, each in a list of its own, so each list is tested separately.
    if (playerData.hasPlayerMoneyRewardListener()) {
        playerData.RemovePlayerMoneyRewardListener(this);
    }
    if (playerData.hasPlayerRewardMultiplyListener()) {
        playerData.RemovePlayerRewardMultiplyListener(this);
    }
}

void UIXRewardOfferView::Show(bool shown) {
    // This switches off the view's own object. The registration stays on the record until Detach,
    // so a later reward can still call back and show the button again.
    sceneObject().SetActive(shown);
}

}  // namespace UI
