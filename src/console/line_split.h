#pragma once

#include <string>
#include <string_view>
#include <vector>

// How console lines are cut into words. Only the space character separates; tabs and quotation
// marks are ordinary characters.
namespace console {

// Words between spaces; runs of spaces yield no empty words.
std::vector<std::string> SplitDroppingEmpty(std::string_view line);

// Cut at every space, keeping empty words: a leading space gives an empty word 0.
std::vector<std::string> SplitKeepingEmpty(std::string_view line);

// `line` without trailing white space.
std::string_view TrimEnd(std::string_view line);

}  // namespace console
