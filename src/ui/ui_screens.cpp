/*
 * Connects four screens to the state changes that open them. Init hides the screen through the
 * base and registers it on a new State entity; the announcement then calls back into Open. The
 * game screen also links the showcase sprites, and the victory screen also listens on the player
 * record for its text. Unregistering runs from OnDestroy and again from the destructor, so it
 * nulls the stored entities and the second pass finds nothing to do.
 */
#include "src/ui/ui_screens.h"

#include <string>

#include "engine/runtime/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"
#include "generated/contexts.h"
#include "src/gameplay/shape_sprite.h"
#include "src/gameplay/sprite_stockpile.h"

namespace UI {
namespace {

// The entity's listener list goes when the last listener leaves it, so a removal is only tried
// while the entity lives and still holds the list.
template <class Remove>
void UnhookListener(StateEntity*& entity, bool has, Remove remove) {
    // The caller works out `has` before this call, so it has to test the pointer itself first.
    // `entity` is a reference, so the caller's member is nulled even when the removal is skipped.
    if (entity != nullptr && entity->isEnabled() && has) {
        remove(*entity);
    }
    entity = nullptr;
}

std::string Where(const engine::Behaviour& b, const char* screen) {
    return std::string(screen) + " on \"" + b.sceneObject().name() + "\"";
}

}  // namespace

// --- Main menu ---

UIMainMenuScreen::~UIMainMenuScreen() {
    // In a destructor this call reaches this class's own override; the base destructor could no
    // longer do so.
    UnregisterListeners();
}

void UIMainMenuScreen::Init(ecs::Entity* iEntity) {
    UIScreen::Init(iEntity);
    listenerEntity_ = CreateListenerEntity();
    listenerEntity_->AddAnyMainMenuListener(this);
}

void UIMainMenuScreen::OnAnyMainMenu(StateEntity&) {
    Open();
}

void UIMainMenuScreen::UnregisterListeners() {
    UnhookListener(listenerEntity_, listenerEntity_ && listenerEntity_->hasAnyMainMenuListener(),
                   [this](StateEntity& e) { e.RemoveAnyMainMenuListener(this); });
}

// --- Game ---

UIGameScreen::~UIGameScreen() {
    UnregisterListeners();
}

void UIGameScreen::Init(ecs::Entity* iEntity) {
    UIScreen::Init(iEntity);
    listenerEntity_ = CreateListenerEntity();
    listenerEntity_->AddAnyGameListener(this);
    if (uiRef == nullptr) {
        engine::Log::Error(Where(*this, "UIGameScreen") +
                           " has no uiRef (the showcase row); no shape sprite is linked");
        // The listener is registered by now, so the screen still opens without its showcase row.
        return;
    }
    GameContext& game = Contexts::sharedInstance().game;
    for (ShapeSprite* sprite : uiRef->spriteList) {
        if (sprite == nullptr) {
            engine::Log::Error(Where(*this, "UIGameScreen") +
                               ": the showcase row lists an empty sprite; it is skipped");
            // An empty entry costs its own place alone: the sprites after it still get their
            // entities.
            continue;
        }
        sprite->Init(game.CreateEntity());
    }
}

void UIGameScreen::OnAnyGame(StateEntity&) {
    Open();
}

void UIGameScreen::UnregisterListeners() {
    UnhookListener(listenerEntity_, listenerEntity_ && listenerEntity_->hasAnyGameListener(),
                   [this](StateEntity& e) { e.RemoveAnyGameListener(this); });
}

// --- Victory ---

UIVictoryScreen::~UIVictoryScreen() {
    UnregisterListeners();
}

void UIVictoryScreen::Init(ecs::Entity* iEntity) {
    UIScreen::Init(iEntity);
    listenerEntity_ = CreateListenerEntity();
    listenerEntity_->AddAnyVictoryListener(this);
    // The record is looked up once, here. Without it the screen still opens on victory, and a
    // replayed level can still set the text.
    playerData_ = Contexts::sharedInstance().game.currentPlayerDataEntity();
    if (playerData_ == nullptr) {
        engine::Log::Error(Where(*this, "UIVictoryScreen") +
                           ": there is no player record to follow; the level text keeps its "
                           "authored content");
        return;
    }
    playerData_->AddPlayerCurrentGameLevelListener(this);
}

void UIVictoryScreen::OnAnyVictory(StateEntity&) {
    Open();
    // A level played again from the level select leaves the player's index alone, so its
    // number is the replayed position's.
    const GameEntity* holder = Contexts::sharedInstance().game.currentGameLevelEntity();
    // The replay position counts from zero, so position 2 reads "Level 3". Without a replay the
    // text stays as it was last written.
    if (holder != nullptr && holder->hasGameLevelReplay() && textVictory != nullptr) {
        textVictory->text("Level " + std::to_string(holder->gameLevelReplay()->value + 1) +
                          "\nComplete");
    }
}

void UIVictoryScreen::OnPlayerCurrentGameLevel(GameEntity&, int value) {
    if (textVictory == nullptr) {
        engine::Log::Error(Where(*this, "UIVictoryScreen") + " has no textVictory; level " +
                           std::to_string(value) + " is not shown");
        return;
    }
    // The value is printed as it comes, with nothing added as for a replay position: 4 reads
    // "Level 4".
    textVictory->text("Level " + std::to_string(value) + "\nComplete");
}

void UIVictoryScreen::UnregisterListeners() {
    UnhookListener(listenerEntity_, listenerEntity_ && listenerEntity_->hasAnyVictoryListener(),
                   [this](StateEntity& e) { e.RemoveAnyVictoryListener(this); });
    // The record is not this screen's own, so one listener is taken off it, under the same
    // conditions as in UnhookListener.
    if (playerData_ != nullptr && playerData_->isEnabled() &&
        playerData_->hasPlayerCurrentGameLevelListener()) {
        playerData_->RemovePlayerCurrentGameLevelListener(this);
    }
    playerData_ = nullptr;
}

// --- Defeat ---

UIDefeatScreen::~UIDefeatScreen() {
    UnregisterListeners();
}

void UIDefeatScreen::Init(ecs::Entity* iEntity) {
    UIScreen::Init(iEntity);
    listenerEntity_ = CreateListenerEntity();
    listenerEntity_->AddAnyDefeatListener(this);
}

void UIDefeatScreen::OnAnyDefeat(StateEntity&) {
    Open();
}

void UIDefeatScreen::UnregisterListeners() {
    UnhookListener(listenerEntity_, listenerEntity_ && listenerEntity_->hasAnyDefeatListener(),
                   [this](StateEntity& e) { e.RemoveAnyDefeatListener(this); });
}

}  // namespace UI
