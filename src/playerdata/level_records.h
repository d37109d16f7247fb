#pragma once

#include <map>
#include <string>

namespace Core::PlayerData {

// The stars a win earns: three at the fewest moves the level allows, two at up to two moves more,
// one beyond. A level whose fewest moves are unknown (negative: the solver could not tell) cannot
// be rated, so its win earns three; so does a count below the fewest, which only a fault of the
// move count could give.
int StarsFor(int movesMade, int fewestMoves);

// The best a player has done on one level: the most stars and the fewest moves of any win.
struct LevelRecord {
    int stars = 0;
    int moves = 0;

    bool operator==(const LevelRecord&) const = default;
};

// Every level's best, kept in the preferences under its own key ("levelRecords") as one compact
// JSON object keyed by the level's name, beside the player record and never inside it:
//
//   {"First Move":{"stars":3,"moves":1},"Corner":{"stars":2,"moves":4}}
//
// Levels are named rather than numbered, so a record follows its level when the list is
// reordered.
class LevelRecords {
public:
    static constexpr const char* kKey = "levelRecords";

    // Every readable record. Members that are not a record (a hand-edited file) are left out.
    static std::map<std::string, LevelRecord> All();
    // The level's record, or one with 0 stars when it was never won.
    static LevelRecord Of(const std::string& level);

    // Takes a win into the level's record (more stars, fewer moves), saves when that changes it,
    // and returns the record as it stands now. Stars are held to 1..3 and moves to 0 or more.
    static LevelRecord Keep(const std::string& level, int stars, int moves);

    // Once at start: a stored text that cannot be read whole (not a JSON object, or members that
    // are not records) is kept under "levelRecords.corrupt" with one warning naming what was
    // wrong, and the readable records are written back, so a bad entry costs only itself.
    static void Check();
};

}  // namespace Core::PlayerData
