#pragma once

#include <string_view>

#include "generated/game_listeners.h"
#include "generated/state_listeners.h"
#include "src/ui/ui_screen.h"

class GameEntity;
class SpriteStockpile;

namespace engine {
class Text;
}

// The four screens of the UI root. Each registers, on a State entity of its own, as the Any
// listener of the transition that opens it.
namespace UI {

class UIMainMenuScreen final : public Core::UI::UIScreen, public IAnyMainMenuListener {
public:
    ~UIMainMenuScreen() override;
    void Init(ecs::Entity* iEntity) override;
    void OnAnyMainMenu(StateEntity& entity) override;
    std::string_view className() const override { return "UIMainMenuScreen"; }

protected:
    void UnregisterListeners() override;

private:
    StateEntity* listenerEntity_ = nullptr;
};

// Also links the showcase row's sprites to Game entities of their own.
class UIGameScreen final : public Core::UI::UIScreen, public IAnyGameListener {
public:
    SpriteStockpile* uiRef = nullptr;

    ~UIGameScreen() override;
    void Init(ecs::Entity* iEntity) override;
    void OnAnyGame(StateEntity& entity) override;
    std::string_view className() const override { return "UIGameScreen"; }
    bool playedThrough() const override { return true; }

protected:
    void UnregisterListeners() override;

private:
    StateEntity* listenerEntity_ = nullptr;
};

// Also follows the player's level index, which its text names: "Level {0}\nComplete".
class UIVictoryScreen final : public Core::UI::UIScreen,
                              public IAnyVictoryListener,
                              public IPlayerCurrentGameLevelListener {
public:
    engine::Text* textVictory = nullptr;

    ~UIVictoryScreen() override;
    void Init(ecs::Entity* iEntity) override;
    void OnAnyVictory(StateEntity& entity) override;
    void OnPlayerCurrentGameLevel(GameEntity& entity, int value) override;
    std::string_view className() const override { return "UIVictoryScreen"; }

protected:
    void UnregisterListeners() override;

private:
    StateEntity* listenerEntity_ = nullptr;
    GameEntity* playerData_ = nullptr;
};

class UIDefeatScreen final : public Core::UI::UIScreen, public IAnyDefeatListener {
public:
    ~UIDefeatScreen() override;
    void Init(ecs::Entity* iEntity) override;
    void OnAnyDefeat(StateEntity& entity) override;
    std::string_view className() const override { return "UIDefeatScreen"; }

protected:
    void UnregisterListeners() override;

private:
    StateEntity* listenerEntity_ = nullptr;
};

}  // namespace UI
