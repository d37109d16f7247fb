/*
 * Cuts a line by searching for one space after another and copies each piece out as its own
 * string, while TrimEnd copies nothing and returns a view that is valid only as long as the
 * caller's text.
 */
#include "src/console/line_split.h"

namespace console {

std::vector<std::string> SplitDroppingEmpty(std::string_view line) {
    std::vector<std::string> words;
    std::size_t start = 0;
    // A line ending in a space brings start to size() for one last pass that adds nothing; for "a
    // b" start runs 0, 2, 3, 5 and the empty piece at 2 is skipped.
    while (start <= line.size()) {
        std::size_t end = line.find(' ', start);
        if (end == std::string_view::npos) {
            end = line.size();
        }
        if (end > start) {
            words.emplace_back(line.substr(start, end - start));
        }
        start = end + 1;
    }
    return words;
}

std::vector<std::string> SplitKeepingEmpty(std::string_view line) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find(' ', start);
        // The rest after the last space counts even when empty: "a " gives "a" and "", and an
        // empty line gives one empty word.
        if (end == std::string_view::npos) {
            words.emplace_back(line.substr(start));
            return words;
        }
        words.emplace_back(line.substr(start, end - start));
        start = end + 1;
    }
}

std::string_view TrimEnd(std::string_view line) {
    const std::size_t last = line.find_last_not_of(" \t\n\v\f\r");
    return last == std::string_view::npos ? std::string_view() : line.substr(0, last + 1);
}

}  // namespace console
