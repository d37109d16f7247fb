/*
 * Counts victories by listening to a group and finds the loaded level by walking the level
 * entities on each request, so the win count is the one value kept here. Two report sections read
 * both through callbacks that capture this object.
 */
#include "src/levels/level_progress.h"

#include <nlohmann/json.hpp>

#include "engine/assets/report.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "generated/contexts.h"
#include "src/gameplay/level_schema.h"

namespace Core::GameLevels {

LevelProgress::LevelProgress(Contexts& contexts)
    : victory_(contexts.state.GetGroup(StateMatcher::Victory())),
      levels_(contexts.game.GetGroup(GameMatcher::Level())) {
    victory_.AddListener(this);
    engine::Report::SetSection("levelsWon", [this] { return nlohmann::json(levelsWon_); });
    engine::Report::SetSection("level", [this] {
        const std::string name = loadedLevelName();
        return name.empty() ? nlohmann::json(nullptr) : nlohmann::json(name);
    });
}

LevelProgress::~LevelProgress() {
    // The group and the report callbacks point at this object, so they must be detached before it
    // is gone.
    victory_.RemoveListener(this);
    engine::Report::RemoveSection("levelsWon");
    engine::Report::RemoveSection("level");
}

LevelSchema* LevelProgress::loadedLevel() const {
    for (ecs::Entity* e : levels_) {
        const auto* level = static_cast<GameEntity*>(e);
        // An entity whose transform is absent or null is passed over; the first usable one decides
        // the answer.
        if (level->hasTransform() && level->transform()->value != nullptr) {
            return level->transform()->value->sceneObject().GetBehaviour<LevelSchema>();
        }
    }
    return nullptr;
}

std::string LevelProgress::loadedLevelName() const {
    const LevelSchema* level = loadedLevel();
    return level == nullptr ? std::string() : level->name();
}

}  // namespace Core::GameLevels
