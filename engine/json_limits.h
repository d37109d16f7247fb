#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The deepest nesting of arrays and objects accepted in a JSON file read from disk. Writing,
// copying and comparing JSON values recurse once per level, so a file nested a few hundred
// thousand levels deep (a few hundred kilobytes of brackets) would overflow the stack the first
// time it is saved or shown. No asset or preferences file comes near this.
inline constexpr int kMaxJsonDepth = 512;

// Parses `text`. Null with `error` set ("parse error at line 3, column 5: ..." or "it is nested
// deeper than 512 levels") when it is not JSON or is nested too deeply.
std::optional<nlohmann::json> ParseJsonWithinLimits(std::string_view text, std::string& error);

}  // namespace engine
