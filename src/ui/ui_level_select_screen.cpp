/*
 * Shows the levels the player has reached as a grid of numbered buttons with their stars. Opening
 * the screen runs LayOut, which joins the level list, the player's current index and the saved
 * level records, then places one cell per reached level. Cells are cloned from a template when
 * first needed and reused on later openings. Each cell remembers its position in the list, and a
 * press sends that position as the request's value. The screen also listens to a group of Input
 * requests from Init until UnregisterListeners.
 */
#include "src/ui/ui_level_select_screen.h"

#include <algorithm>
#include <exception>
#include <map>
#include <string>

#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_button_registry.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "generated/contexts.h"
#include "generated/input_components_lookup.h"
#include "src/core/configs/configs_catalogs_manager.h"
#include "src/core/configs/game_levels_config.h"
#include "src/gameplay/level_schema.h"
#include "src/levels/level_select_systems.h"
#include "src/levels/level_templates.h"
#include "src/playerdata/level_records.h"

namespace UI {

namespace {

// Filled stars for those earned, hollow ones for the rest, on the cell's own colour.
std::string StarsLine(int stars) {
    // With 2 stars the gold span closes after two filled stars and one hollow star follows in
    // white. With 3 the switch never happens, and the final tag closes the gold span.
    std::string line = "<color=#FFE066>";
    for (int i = 0; i < 3; ++i) {
        if (i == stars) {
            line += "</color><color=#FFFFFFCC>";
        }
        line += i < stars ? "\xE2\x98\x85" : "\xE2\x98\x86";
    }
    return line + "</color>";
}

// A config that cannot be fetched gives null and a warning instead of an exception, so callers
// must check the result.
const std::vector<Core::GameLevels::GameLevel>* LevelList() {
    try {
        return &Core::Configs::ConfigsCatalogsManager::GetConfig<GameLevelsConfig>()->GameLevels();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("UILevelSelectScreen: ") + e.what() +
                             "; the level select shows no level");
        return nullptr;
    }
}

// How the level select names a level to its record: the level template's name.
std::string NameOf(const Core::GameLevels::GameLevel& entry) {
    // The result is empty when no template is found; the fault text is dropped.
    std::string fault;
    const auto* schema = Core::GameLevels::LevelTemplates::Find(entry.levelSchema, fault);
    return schema != nullptr ? schema->name() : std::string();
}

}  // namespace

// --- A level's button ---

UILevelButton::UILevelButton() {
    componentName = "ButtonPlayLevel";
}

void UILevelButton::Awake() {
    UIButton::Awake();
    RegisterName();
}

// All cells share one componentName, so each also gets a numbered name: position 0 becomes
// PlayLevel1. Awake and Show both call this, so the name is registered whichever comes first; a
// negative level_ gets none.
void UILevelButton::RegisterName() {
    if (level_ >= 0) {
        engine::UiButtonRegistry::Register("PlayLevel" + std::to_string(level_ + 1), this);
    }
}

void UILevelButton::Show(int position, int stars, bool current) {
    level_ = position;
    RegisterName();
    if (numberText != nullptr) {
        numberText->text(std::to_string(position + 1));
    }
    if (starsText != nullptr) {
        // The current level shows no stars, even if its record has some.
        starsText->text(current ? std::string() : StarsLine(stars));
    }
    if (auto* image = GetBehaviour<engine::Image>()) {
        // The level the player has got to stands out in green; the others are blue.
        image->color = current ? engine::Color{0.12f, 0.5f, 0.28f, 1.0f}
                               : engine::Color{0.2f, 0.36f, 0.75f, 1.0f};
    }
}

std::unique_ptr<ecs::IComponent> UILevelButton::CreateRequest(int index) {
    // The record type is fixed, so it fits the index only while componentName stays
    // ButtonPlayLevel. The value sent is the zero-based position, not the number on the button.
    auto request = std::make_unique<Core::Input::ButtonPlayLevelComponent>();
    request->value = level_;
    (void)index;
    return request;
}

// --- The screen ---

UILevelSelectScreen::~UILevelSelectScreen() {
    UnregisterListeners();
}

void UILevelSelectScreen::Init(ecs::Entity* iEntity) {
    UIScreen::Init(iEntity);
    requests_ = &Contexts::sharedInstance().input.GetGroup(InputMatcher::ButtonOpenLevelSelect());
    requests_->AddListener(this);
    if (cellTemplate != nullptr) {
        cellTemplate->sceneObject().SetActive(false);
    }
}

void UILevelSelectScreen::UnregisterListeners() {
    // Clearing the pointer lets this run more than once: the destructor finds nothing to do after
    // an earlier call.
    if (requests_ != nullptr) {
        requests_->RemoveListener(this);
        requests_ = nullptr;
    }
}

void UILevelSelectScreen::Open() {
    UIScreen::Open();
    // Laid out afresh on each opening, so progress made since the last one shows.
    LayOut();
}

UILevelButton& UILevelSelectScreen::Cell(int i) {
    // Fills up to the index asked for: index 4 with two cells present adds Level 3, Level 4 and
    // Level 5. grid and cellTemplate must not be null, which LayOut checks first.
    while (static_cast<int>(cells_.size()) <= i) {
        engine::SceneObject& copy =
            engine::Scene::current().Instantiate(cellTemplate->sceneObject(), &grid->transform());
        copy.name("Level " + std::to_string(cells_.size() + 1));
        cells_.push_back(copy.GetBehaviour<UILevelButton>());
    }
    return *cells_[static_cast<std::size_t>(i)];
}

void UILevelSelectScreen::LayOut() {
    if (grid == nullptr || cellTemplate == nullptr) {
        engine::Log::Error("UILevelSelectScreen on \"" + sceneObject().name() +
                           "\" has no grid or no cell template; no level is shown");
        return;
    }
    const auto* list = LevelList();
    GameContext& game = Contexts::sharedInstance().game;
    // A missing list counts as length 0. The loop below indexes the list up to reached, so reached
    // must not exceed this length.
    const int listLength = list != nullptr ? static_cast<int>(list->size()) : 0;
    const int reached = Core::GameLevels::ReachedLevelCount(game, listLength);
    const GameEntity* record = game.currentPlayerDataEntity();
    // Without a player record or a stored index, the first level counts as the current one.
    const int playerIndex = record != nullptr && record->hasPlayerCurrentGameLevel()
                                ? record->playerCurrentGameLevel()->value
                                : 0;
    const std::map<std::string, Core::PlayerData::LevelRecord> records =
        Core::PlayerData::LevelRecords::All();

    const auto* cellRect = cellTemplate->GetBehaviour<engine::RectTransform>();
    const glm::vec2 size = cellRect != nullptr ? cellRect->sizeDelta : glm::vec2{170.0f, 170.0f};
    const float width = grid->sizeDelta.x;
    // Spreads the width left over between the columns, with a guard against dividing by zero for a
    // single column. Five columns of 170 in a width of 1000 would leave 150 over four gaps, 37.5
    // each; cells wider than the grid allows make the gap negative, so they overlap.
    const float gap = kColumns > 1 ? (width - kColumns * size.x) / (kColumns - 1) : 0.0f;
    for (int i = 0; i < reached; ++i) {
        UILevelButton& cell = Cell(i);
        const std::string name = NameOf((*list)[static_cast<std::size_t>(i)]);
        const auto it = records.find(name);
        cell.Show(i, it != records.end() ? it->second.stars : 0, i == playerIndex);
        if (auto* rect = cell.GetBehaviour<engine::RectTransform>()) {
            const int row = i / kColumns;
            const int column = i % kColumns;
            // From the grid's top-left corner: the cell's pivot is its centre.
            rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
            rect->pivot = {0.5f, 0.5f};
            // Rows use the same gap as columns, and y is negative because it runs down from the
            // top edge. With those numbers, i = 7 is row 1, column 2, centred at x = 85 + 2 *
            // 207.5 = 500 and y = -85 - 207.5 = -292.5.
            rect->anchoredPosition = {size.x * 0.5f + static_cast<float>(column) * (size.x + gap),
                                      -size.y * 0.5f - static_cast<float>(row) * (size.y + gap)};
        }
        cell.sceneObject().SetActive(true);
    }
    // Surplus cells are hidden, not destroyed, so Cell can hand them out again: with 8 cells and 5
    // levels reached, indices 5 to 7 go dark.
    for (int i = reached; i < static_cast<int>(cells_.size()); ++i) {
        cells_[static_cast<std::size_t>(i)]->sceneObject().SetActive(false);
    }
}

}  // namespace UI
