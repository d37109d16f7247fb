#pragma once

#include <cstdint>
#include <vector>

#include "src/core/configs/game_levels_config.h"
#include "src/levels/game_levels_load_rule.h"

namespace Services::GameLevelsLoadRule {

// Indices inside the list play the levels in list order, once each. Past the end the rule draws
// at random among the reusable levels without repeats until every one has been drawn, then
// refills the pool. The same index asked twice in a row gives the same level, so a restart
// replays what the player just saw.
//
// With no reusable level the draws come from the whole list (one warning in the log says so),
// so a player past the first pass still gets levels instead of a failure.
//
// Levels the game refuses to build are passed over (PassOver): an index of the first pass that
// names one answers the next level of the list that can be built, and the draws never pick one.
// Every other index answers what it always did, so stored progress keeps its meaning.
class RandomLoopedChainGameLevelsLoadRule final : public IGameLevelsLoadRule {
public:
    // Keeps a reference to `gameLevels`: the config's own array outlives the rule.
    explicit RandomLoopedChainGameLevelsLoadRule(
        const std::vector<Core::GameLevels::GameLevel>& gameLevels);

    // Throws std::out_of_range on a negative index or an empty list (or one whose every level is
    // passed over); the entry's LevelSchema()
    // throws when the chosen entry names no template.
    const LevelSchemaRef& GetNextLevel(int currentIndex) override;

    // The list position GetNextLevel(currentIndex) answers, with the same effect on the pool.
    int GetNextLevelPosition(int currentIndex);

    // From now on the rule never answers these list positions. With every position passed
    // over, GetNextLevel throws std::out_of_range.
    void PassOver(const std::vector<std::int32_t>& refusedPositions);

    const std::vector<std::int32_t>& loopedGameLevels() const { return _loopedGameLevels; }
    const std::vector<std::int32_t>& availableIndexes() const { return _availableIndexes; }

private:
    bool IsRefused(std::int32_t p) const {
        return !_refused.empty() && _refused[static_cast<std::size_t>(p)];
    }

    const std::vector<Core::GameLevels::GameLevel>& _gameLevels;
    std::vector<std::int32_t> _loopedGameLevels;
    std::int32_t _gameLevelsCount = 0;
    std::vector<std::int32_t> _availableIndexes;
    std::int32_t _lastRequestedIndex = -1;
    std::int32_t _lastReturnedRandomIndex = 0;
    bool _warnedNoReusable = false;
    std::vector<bool> _refused;  // by list position; empty when nothing is refused
    std::int32_t _playableCount = 0;
};

}  // namespace Services::GameLevelsLoadRule
