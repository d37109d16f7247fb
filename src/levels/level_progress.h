#pragma once

#include <string>

#include "ecs/group.h"

class Contexts;
namespace Core::GameLevels {
class LevelSchema;
}

namespace Core::GameLevels {

// What the run has done with its levels, read from the live game: how many levels were won
// (each entry into the victory state) and which level is loaded. Fills the run report's
// "levelsWon" and "level" while it lives.
class LevelProgress final : private ecs::IGroupListener {
public:
    explicit LevelProgress(Contexts& contexts);
    ~LevelProgress();
    LevelProgress(const LevelProgress&) = delete;
    LevelProgress& operator=(const LevelProgress&) = delete;

    int levelsWon() const { return levelsWon_; }
    // The loaded level's schema, or null when no level is loaded.
    LevelSchema* loadedLevel() const;
    // Its name, or empty.
    std::string loadedLevelName() const;

private:
    void OnEntityAdded(ecs::Group&, ecs::Entity&, int, ecs::IComponent*) override { ++levelsWon_; }
    void OnEntityRemoved(ecs::Group&, ecs::Entity&, int, ecs::IComponent*) override {}

    ecs::Group& victory_;
    ecs::Group& levels_;
    int levelsWon_ = 0;
};

}  // namespace Core::GameLevels
