/*
 * Converts between text anchors and their names through one table.
 */
#include "engine/ui/ui_text.h"

#include <array>

namespace engine {
namespace {

// The order must follow TextAnchor's numbers, because both lookups cast between index and
// enumerator: "lower-left" at index 6 is LowerLeft.
constexpr std::array<std::string_view, 9> kAnchorNames = {
    "upper-left",   "upper-center", "upper-right",  "middle-left", "middle-center",
    "middle-right", "lower-left",   "lower-center", "lower-right"};

}  // namespace

bool Text::AnchorFromName(std::string_view name, TextAnchor& anchor) {
    for (std::size_t i = 0; i < kAnchorNames.size(); ++i) {
        if (kAnchorNames[i] == name) {
            anchor = static_cast<TextAnchor>(i);
            return true;
        }
    }
    return false;
}

std::string_view Text::AnchorName(TextAnchor anchor) {
    const auto i = static_cast<std::size_t>(anchor);
    // A negative value becomes a huge size_t, so it takes the fallback too.
    return i < kAnchorNames.size() ? kAnchorNames[i] : std::string_view("middle-center");
}

}  // namespace engine
