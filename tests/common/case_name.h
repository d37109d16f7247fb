#pragma once

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace rs_test {

// A test case name made from a case's own text: its letters and digits in CamelCase words, cut
// at 48 characters, then its index, so names are readable, unique and the same from run to run
// (`ctest -R BadScriptLine.*PressNeedsTwoNumbers`).
inline std::string CaseName(std::string_view text, std::size_t index) {
    std::string name;
    bool wordStart = true;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) == 0) {
            wordStart = true;
            continue;
        }
        if (name.size() >= 48) {
            break;
        }
        name.push_back(wordStart ? static_cast<char>(std::toupper(u)) : c);
        wordStart = false;
    }
    if (name.empty()) {
        name = "Case";
    }
    return name + "_" + std::to_string(index);
}

}  // namespace rs_test
