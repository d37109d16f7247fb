#pragma once

#include <string_view>
#include <vector>

#include "ecs/group.h"
#include "src/ui/ui_button.h"
#include "src/ui/ui_screen.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace UI {

// One level of the level select: its number, its best stars, and a tap that asks for it
// (`ButtonPlayLevel` with the level's list position). Script lines and tools press it by the
// name "PlayLevel<number>" ("PlayLevel3" for the third level).
class UILevelButton final : public Core::UI::UIButton {
public:
    engine::Text* numberText = nullptr;
    engine::Text* starsText = nullptr;

    UILevelButton();

    int level() const { return level_; }
    // Shows the level (list position `position`) with its best stars; `current` marks the level
    // the player has got to, which has none yet.
    void Show(int position, int stars, bool current);

protected:
    // Registers under the level's own name, not the request's.
    void Awake() override;
    std::unique_ptr<ecs::IComponent> CreateRequest(int index) override;

private:
    void RegisterName();

    int level_ = -1;
};

// The level select: a grid of the levels reached so far, each with its best stars, opened from
// the main menu by a `ButtonOpenLevelSelect` request. The grid is laid out anew each time it
// opens, from copies of its hidden cell, five to a row from the top.
class UILevelSelectScreen final : public Core::UI::UIScreen, private ecs::IGroupListener {
public:
    // The area the grid fills, and the hidden cell every level's button is a copy of.
    engine::RectTransform* grid = nullptr;
    UILevelButton* cellTemplate = nullptr;

    static constexpr int kColumns = 5;

    ~UILevelSelectScreen() override;
    void Init(ecs::Entity* iEntity) override;
    void Open() override;
    std::string_view className() const override { return "UILevelSelectScreen"; }

    const std::vector<UILevelButton*>& cells() const { return cells_; }

protected:
    void UnregisterListeners() override;

private:
    void OnEntityAdded(ecs::Group&, ecs::Entity&, int, ecs::IComponent*) override { Open(); }
    void OnEntityRemoved(ecs::Group&, ecs::Entity&, int, ecs::IComponent*) override {}
    void LayOut();
    UILevelButton& Cell(int i);

    ecs::Group* requests_ = nullptr;
    std::vector<UILevelButton*> cells_;
};

}  // namespace UI
