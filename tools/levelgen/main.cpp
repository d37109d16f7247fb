// levelgen ASSETS_DIR: writes the shipped levels into ASSETS_DIR/levels and lists them in the
// level config of ASSETS_DIR/configs/game.catalog.json. The first levels are written by hand in
// level_plan.cpp, the later ones are searched for with the game's own solver; the search is
// seeded, so a run writes the same files again.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "src/levels/level_difficulty.h"
#include "tools/levelgen/level_plan.h"
#include "tools/levelgen/level_prefab.h"
#include "tools/levelgen/level_search.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

// "FirstMove" as level 1 becomes "01_first_move.json". The first capital gets no underscore, and
// the leading zero keeps the files in level order up to 99.
std::string FileName(int number, const std::string& name) {
    std::string snake;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (i > 0 && c >= 'A' && c <= 'Z') {
            snake += '_';
        }
        snake += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return (number < 10 ? "0" : "") + std::to_string(number) + "_" + snake + ".json";
}

// A value on one line when it fits, else one member a line: files a person can read and diff.
void Print(std::string& out, const ordered_json& value, int indent) {
    const std::string flat = value.dump(-1);
    // Scalars and empty containers stay flat at any length, which ends the recursion. The limit of
    // 96 counts the compact text and the indent, but not a key in front or the spaces added below.
    if (!value.is_structured() || value.empty() ||
        flat.size() + static_cast<std::size_t>(indent) <= 96) {
        std::string spaced;
        // dump(-1) writes "a":1,"b":2; a space after the separators reads better.
        bool inString = false;
        for (std::size_t i = 0; i < flat.size(); ++i) {
            const char c = flat[i];
            spaced += c;
            // Tracks whether the scan is inside a string, where an added space would change the
            // data: {"a":"x,y"} becomes {"a": "x,y"}. The quote after a backslash is part of the
            // text and does not toggle.
            if (c == '"' && (i == 0 || flat[i - 1] != '\\')) {
                inString = !inString;
            }
            if (!inString && (c == ',' || c == ':')) {
                spaced += ' ';
            }
        }
        out += spaced;
        return;
    }
    const bool object = value.is_object();
    out += object ? "{\n" : "[\n";
    std::size_t i = 0;
    for (auto it = value.begin(); it != value.end(); ++it, ++i) {
        out.append(static_cast<std::size_t>(indent + 2), ' ');
        if (object) {
            // The key goes through dump as a JSON string of its own, which adds the quotes and
            // escapes special characters.
            out += ordered_json(it.key()).dump() + ": ";
        }
        Print(out, *it, indent + 2);
        out += i + 1 < value.size() ? ",\n" : "\n";
    }
    out.append(static_cast<std::size_t>(indent), ' ');
    out += object ? "}" : "]";
}

void Write(const fs::path& file, const ordered_json& data) {
    std::string text;
    Print(text, data, 0);
    std::ofstream out(file, std::ios::trunc);
    out << text << "\n";
    // A failed open leaves the stream in a failed state, so this test reports it as well.
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace

// Returns 2 for wrong usage and 1 for a failure. The catalogue is read before any level is
// written, so an unreadable one stops the run early, and it is rewritten last, when the level
// files it lists have been written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: levelgen ASSETS_DIR\n");
        return 2;
    }
    try {
        const fs::path assets = argv[1];
        const fs::path catalogFile = assets / "configs" / "game.catalog.json";
        std::string catalog;
        {
            // The inner block closes the input before the same file is opened for writing at the
            // end.
            std::ifstream in(catalogFile);
            if (!in) {
                throw std::runtime_error("cannot read " + catalogFile.string());
            }
            catalog.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        fs::create_directories(assets / "levels");
        std::string list = "[\n";
        int number = 0;
        for (const auto& level : levelgen::PlanLevels()) {
            const std::string file = FileName(++number, level.name);
            Write(assets / "levels" / file, levelgen::LevelPrefab(level));
            // The list starts as two characters, "[" and a newline, so only entries after the
            // first get a comma in front.
            list += std::string(list.size() > 2 ? ",\n" : "") +
                    "        { \"levelSchema\": \"levels/" + file +
                    "\", \"reusable\": " + (level.reusable ? "true" : "false") + " }";
            // The difficulty goes only into the printed report; it does not affect the files or
            // stop the run. An unsolvable level shows as -1 moves.
            const auto difficulty =
                Core::GameLevels::MeasureDifficulty(levelgen::GraphAsTheGameReadsIt(level));
            std::printf(
                "%2d %-14s joints %2zu shapes %zu moves %2d dead %3.0f %% random median "
                "%7lld difficulty %.2f%s\n",
                number, level.name.c_str(), level.joints.size(), level.shapes.size(),
                levelgen::FewestMoves(level), difficulty.deadShare() * 100.0,
                static_cast<long long>(difficulty.randomMedianMoves), difficulty.figure(),
                level.reusable ? " reusable" : "");
        }
        list += "\n      ]";
        // Only the level list changes: the rest of the catalogue keeps its own layout.
        const std::string key = "\"gameLevels\": [";
        // The key must appear with exactly this spacing. The list ends at the first "]" after it,
        // so its entries must not contain that character. A missing key or bracket both leave npos
        // in the end position.
        const std::size_t from = catalog.find(key);
        const std::size_t to = from == std::string::npos ? from : catalog.find(']', from);
        if (to == std::string::npos) {
            throw std::runtime_error(catalogFile.string() + " has no \"gameLevels\" list");
        }
        // Replaces both brackets, since the new list brings its own. The key has 15 characters, so
        // if it is found at 10, "[" is at 24; with "]" at 100, 77 characters are replaced.
        catalog.replace(from + key.size() - 1, to - (from + key.size() - 1) + 1, list);
        std::ofstream out(catalogFile, std::ios::trunc);
        out << catalog;
        if (!out) {
            throw std::runtime_error("cannot write " + catalogFile.string());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "levelgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
