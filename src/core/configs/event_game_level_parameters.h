#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Adapters {

// The twelve parameters of a level event as every analytics service receives them: an
// insertion-ordered list of key and boxed value. Consumers enumerate it and read the default
// entries by position, so the order is part of the record.
class EventGameLevelParameters {
public:
    using Value = std::variant<int, bool, std::string, float>;
    using Map = std::vector<std::pair<std::string, Value>>;

    // Positions of the default list.
    enum Position : int {
        LevelNumber = 0,
        LevelName,
        LevelCount,
        LevelDiff,
        LevelLoop,
        LevelRandom,
        LevelType,
        GameMode,
        Result,
        Time,
        Progress,
        Continue,
    };

    EventGameLevelParameters() = default;
    EventGameLevelParameters(int gameLevelNumber, std::string gameLevelName, int gameLevelCount,
                             std::string gameLevelDiff, int gameLevelLoop, bool gameLevelRandom,
                             std::string gameLevelType, std::string gameLevelMode,
                             std::string gameLevelResult, int gameLevelTime, int gameLevelProgress,
                             int gameLevelContinueForAd);

    // Fills Parameters with the default list and returns it.
    Map& Dummy();

    // The value at a position of the list, when it holds a T; otherwise `fallback`.
    template <class T>
    T At(int position, T fallback) const {
        if (position < 0 || position >= static_cast<int>(Parameters.size())) {
            return fallback;
        }
        const T* value = std::get_if<T>(&Parameters[static_cast<std::size_t>(position)].second);
        return value != nullptr ? *value : fallback;
    }

    Map Parameters;
};

// A value in its default text form: integers in decimal, booleans as True or False, texts as
// they are, floats in their shortest form (100, 0.5).
std::string ValueText(const EventGameLevelParameters::Value& value);

// The list as the logging adapters write it: key=value per entry, one entry a line.
std::string ParameterListText(const EventGameLevelParameters& parameters);

}  // namespace Adapters
