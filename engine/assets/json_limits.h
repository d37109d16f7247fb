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

// Parses `text`, in time linear in its length. Null with `error` set ("parse error at line 3,
// column 5: ...", "number overflow parsing '1e999'", "it is nested deeper than 512 levels", "it
// holds a NUL byte at byte 24") when it is not one JSON value with nothing but white space
// after it, holds a number beyond the double range or a NUL byte, or is nested too deeply. It
// never throws.
std::optional<nlohmann::json> ParseJsonWithinLimits(std::string_view text, std::string& error);

}  // namespace engine
