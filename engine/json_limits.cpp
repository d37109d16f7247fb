#include "engine/json_limits.h"

namespace engine {

std::optional<nlohmann::json> ParseJsonWithinLimits(std::string_view text, std::string& error) {
    bool tooDeep = false;
    // Values below the limit are dropped as they are met, so a deep file is never built whole.
    const nlohmann::json::parser_callback_t keepShallow =
        [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            if (depth <= kMaxJsonDepth)
                return true;
            tooDeep = true;
            return false;
        };
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(text, keepShallow);
    } catch (const nlohmann::json::parse_error& e) {
        error = e.what();
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." reads better
        // without its bracketed id.
        if (auto close = error.find("] "); close != std::string::npos)
            error = error.substr(close + 2);
        return std::nullopt;
    }
    if (tooDeep) {
        error = "it is nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return std::nullopt;
    }
    return parsed;
}

}  // namespace engine
