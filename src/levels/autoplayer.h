#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "src/levels/level_reading.h"

class Contexts;
class GameEntity;
namespace engine {
class Scene;
}

namespace Core::GameLevels {

class LevelProgress;

// A built-in player. Before each frame it looks at the game as a person would and acts through
// the same input: between levels it presses the UI's buttons by name (start, and complete after
// a win); during a level it asks the solver for the next move from where the shapes stand,
// presses on the shape's point of the screen and, a few frames later, releases on a point of
// the floor toward the target joint (chosen so that the game's own targeting rule picks that
// joint). It prints one line per won level and stops the game after the levels it was asked for.
class Autoplayer {
public:
    struct Settings {
        int levels = 0;               // stop after this many won levels; 0: play on
        float stallSeconds = 120.0f;  // game time without a win before it gives up
        std::ostream* out = nullptr;  // the per-level lines; none when null
        // After this many wins (the first pass through the list) one line says how much memory
        // the process holds, read by this function (KiB); nothing when either is missing.
        int firstPass = 0;
        long (*residentKiB)() = nullptr;
    };

    Autoplayer(Contexts& contexts, engine::Scene& scene, const LevelProgress& progress,
               Settings settings);

    // Once per frame, after the frame's input began and before the frame runs.
    void Step();

    // It gave up (a level it cannot solve or play, or no progress); the reason went to the log.
    bool failed() const { return failed_; }
    // It gave up because a level is beyond what its solver can search.
    bool tooLarge() const { return tooLarge_; }
    int levelsWon() const { return won_; }

private:
    enum class Phase { Between, Planning, Pressed };

    void BetweenLevels();
    void Play();
    bool ReadLiveLevel();
    bool PlanMove(GameEntity*& shape, int& target);
    bool PressPoint(GameEntity& shape, glm::vec2& point) const;
    bool ReleasePoint(GameEntity& shape, int target, glm::vec2& point) const;
    // The joint the game's targeting rule sends `shape` to for a release hitting `hit`, or -1.
    int TargetFor(GameEntity& shape, const glm::vec3& hit) const;
    bool PressButton(const char* name);
    void Fail(const std::string& why);
    void OnWon();

    Contexts& contexts_;
    engine::Scene& scene_;
    const LevelProgress& progress_;
    Settings settings_;

    Phase phase_ = Phase::Between;
    int wait_ = 0;
    bool failed_ = false;
    bool tooLarge_ = false;
    bool stopping_ = false;
    int won_ = 0;
    int completed_ = 0;  // wins whose complete button was pressed

    // The level being played.
    const void* levelSeen_ = nullptr;
    int levelCreation_ = -1;
    LevelReading reading_;
    std::vector<GameEntity*> shapes_;
    std::string levelName_;
    int levelNumber_ = 0;
    int moves_ = 0;
    int fewest_ = -1;
    float startTime_ = 0.0f;
    float lastProgress_ = 0.0f;  // game time of the last level start or win
    bool playing_ = false;
    glm::vec2 release_{0.0f};
};

}  // namespace Core::GameLevels
