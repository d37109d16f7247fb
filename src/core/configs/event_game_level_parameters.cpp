/*
 * Builds the ordered parameter list of a level event and turns it into text. The constructor and
 * Dummy write the same twelve keys in the order of the Position enum, so At finds an entry by the
 * same index in either list. ParameterListText walks the list and formats each value through
 * ValueText.
 */
#include "src/core/configs/event_game_level_parameters.h"

#include <array>
#include <charconv>

#include "engine/runtime/float_text.h"
#include "src/core/configs/adapters_configs.h"

namespace Adapters {

EventGameLevelParameters::EventGameLevelParameters(
    int gameLevelNumber, std::string gameLevelName, int gameLevelCount, std::string gameLevelDiff,
    int gameLevelLoop, bool gameLevelRandom, std::string gameLevelType, std::string gameLevelMode,
    std::string gameLevelResult, int gameLevelTime, int gameLevelProgress,
    int gameLevelContinueForAd) {
    // One allocation serves all twelve entries. Their order must stay in step with Position,
    // because At looks up by index and not by key.
    Parameters.reserve(12);
    Parameters.emplace_back("level_number", gameLevelNumber);
    Parameters.emplace_back("level_name", std::move(gameLevelName));
    Parameters.emplace_back("level_count", gameLevelCount);
    Parameters.emplace_back("level_diff", std::move(gameLevelDiff));
    Parameters.emplace_back("level_loop", gameLevelLoop);
    Parameters.emplace_back("level_random", gameLevelRandom);
    Parameters.emplace_back("level_type", std::move(gameLevelType));
    Parameters.emplace_back("game_mode", std::move(gameLevelMode));
    Parameters.emplace_back("result", std::move(gameLevelResult));
    Parameters.emplace_back("time", gameLevelTime);
    Parameters.emplace_back("progress", gameLevelProgress);
    Parameters.emplace_back("continue", gameLevelContinueForAd);
}

// Replaces whatever the list held. The returned reference is to this object's own Parameters, so
// it is valid only while the object lives.
EventGameLevelParameters::Map& EventGameLevelParameters::Dummy() {
    // "time" and "progress" are floats here, while a built event carries them as integers.
    Parameters = Map{
        {"level_number", 1},
        {"level_name", std::string("dummy")},
        {"level_count", 0},
        {"level_diff", std::string("normal")},
        {"level_loop", 1},
        {"level_random", false},
        {"level_type", std::string("normal")},
        {"game_mode", std::string("classic")},
        {"result", std::string("win")},
        {"time", 0.0f},
        {"progress", 100.0f},
        {"continue", 0},
    };
    return Parameters;
}

std::string ValueText(const EventGameLevelParameters::Value& value) {
    struct Visitor {
        std::string operator()(int v) const { return std::to_string(v); }
        // Without this overload a bool would be promoted to int and print as 1 or 0.
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(float v) const {
            return engine::FloatText::Shortest(v);
        }
    };
    return std::visit(Visitor{}, value);
}

std::string ParameterListText(const EventGameLevelParameters& parameters) {
    std::string text;
    for (const auto& [key, value] : parameters.Parameters) {
        // The line break goes before every entry but the first, so the text has no trailing one:
        // "level_number=1", a break, "level_name=dummy".
        if (!text.empty()) {
            text += '\n';
        }
        text += key;
        text += '=';
        text += ValueText(value);
    }
    return text;
}

EventGameLevelParameters::Map AnalyticsConfig::GetDummyParameters() const {
    EventGameLevelParameters parameters;
    // Dummy returns a reference into the local object; returning Map by value copies the list
    // before that object is gone.
    return parameters.Dummy();
}

}  // namespace Adapters
