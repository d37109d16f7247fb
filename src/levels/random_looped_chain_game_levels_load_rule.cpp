/*
 * Maps a growing progress index to a position in the level list. Indices inside the list walk
 * forward past refused levels, while later ones draw from a pool that shrinks with each draw and
 * is refilled when empty. The pools hold list positions, not entries. Because draws change the
 * pool and remember the last request, the answer past the end depends on the earlier calls.
 */
#include "src/levels/random_looped_chain_game_levels_load_rule.h"

#include <algorithm>
#include <stdexcept>

#include "engine/runtime/log.h"
#include "engine/runtime/random.h"

namespace Services::GameLevelsLoadRule {

RandomLoopedChainGameLevelsLoadRule::RandomLoopedChainGameLevelsLoadRule(
    const std::vector<Core::GameLevels::GameLevel>& gameLevels)
    : _gameLevels(gameLevels), _gameLevelsCount(static_cast<std::int32_t>(gameLevels.size())) {
    for (std::int32_t i = 0; i < _gameLevelsCount; ++i) {
        if (_gameLevels[static_cast<std::size_t>(i)].Reusable()) {
            _loopedGameLevels.push_back(i);
        }
    }
    _availableIndexes = _loopedGameLevels;
    _playableCount = _gameLevelsCount;
}

// Flags are counted instead of arguments, so duplicate or out-of-range positions do not lower the
// playable count. Both pools are filtered, since the current one may already be partly drawn.
void RandomLoopedChainGameLevelsLoadRule::PassOver(
    const std::vector<std::int32_t>& refusedPositions) {
    _refused.assign(static_cast<std::size_t>(_gameLevelsCount), false);
    for (std::int32_t p : refusedPositions) {
        if (p >= 0 && p < _gameLevelsCount) {
            _refused[static_cast<std::size_t>(p)] = true;
        }
    }
    const auto refused = [this](std::int32_t p) { return IsRefused(p); };
    std::erase_if(_loopedGameLevels, refused);
    std::erase_if(_availableIndexes, refused);
    _playableCount = static_cast<std::int32_t>(std::count(_refused.begin(), _refused.end(), false));
}

const LevelSchemaRef& RandomLoopedChainGameLevelsLoadRule::GetNextLevel(int currentIndex) {
    return _gameLevels[static_cast<std::size_t>(GetNextLevelPosition(currentIndex))].LevelSchema();
}

int RandomLoopedChainGameLevelsLoadRule::GetNextLevelPosition(int currentIndex) {
    if (currentIndex < 0) {
        throw std::out_of_range(
            "RandomLoopedChainGameLevelsLoadRule.GetNextLevel() currentIndex out of bounds!");
    }
    // With five levels and positions 2 and 3 refused, index 2 answers 4, and so does index 4.
    // Answers given here leave the pool and the remembered request untouched.
    if (currentIndex < _gameLevelsCount) {
        std::int32_t p = currentIndex;
        while (p < _gameLevelsCount && IsRefused(p)) {
            ++p;  // passed over: the next level of the list that can be built
        }
        if (p < _gameLevelsCount) {
            return p;
        }
        // Every level from here to the end of the list is refused: the index is answered as
        // one past the first pass.
    }
    if (_gameLevelsCount == 0) {
        throw std::out_of_range(
            "RandomLoopedChainGameLevelsLoadRule.GetNextLevel(): the level "
            "list is empty, so index " +
            std::to_string(currentIndex) + " names no level");
    }
    // Past this check at least one position is not refused, so the refill below cannot leave the
    // pool empty.
    if (_playableCount == 0) {
        throw std::out_of_range(
            "RandomLoopedChainGameLevelsLoadRule.GetNextLevel(): no level of the list can be "
            "built, so index " +
            std::to_string(currentIndex) + " names no level");
    }
    // Only the latest draw is remembered. The initial -1 never matches, because negative indices
    // have already thrown.
    if (currentIndex == _lastRequestedIndex) {
        return _lastReturnedRandomIndex;
    }
    if (_availableIndexes.empty()) {
        if (_loopedGameLevels.empty()) {
            // No level is marked reusable: the whole list serves as the pool.
            if (!_warnedNoReusable) {
                _warnedNoReusable = true;
                engine::Log::Warning(
                    "RandomLoopedChainGameLevelsLoadRule: no level is marked reusable; levels "
                    "past the first pass are drawn from the whole list");
            }
            for (std::int32_t i = 0; i < _gameLevelsCount; ++i) {
                if (!IsRefused(i)) {
                    _availableIndexes.push_back(i);
                }
            }
        } else {
            _availableIndexes = _loopedGameLevels;
        }
    }
    const int n = static_cast<int>(_availableIndexes.size());
    const int k = n < 2 ? 0 : engine::Random::Range(0, n);
    const std::int32_t p = _availableIndexes[static_cast<std::size_t>(k)];
    // Removing the drawn position prevents repeats within a round: drawing 4 from {1, 4, 6} leaves
    // {1, 6}. After a refill, the first draw can still equal the last one of the round before.
    _availableIndexes.erase(_availableIndexes.begin() + k);
    _lastRequestedIndex = currentIndex;
    _lastReturnedRandomIndex = p;
    return p;
}

}  // namespace Services::GameLevelsLoadRule
