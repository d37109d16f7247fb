/*
 * Keeps the level records as JSON text under one preferences key. Read parses the text and
 * RecordsOf picks out the valid members; nothing is cached, so each lookup parses the whole text
 * again. Keep and Check write the full map back. As Write stores only what RecordsOf accepted,
 * Check has to run before the first Keep, or unreadable members would be dropped without a copy.
 */
#include "src/playerdata/level_records.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/assets/json_limits.h"
#include "engine/assets/preferences.h"
#include "engine/runtime/log.h"
#include "src/playerdata/load_data_system.h"

namespace Core::PlayerData {

namespace {

// Two moves over the fewest still earn two stars.
constexpr int kTwoStarSlack = 2;

std::optional<LevelRecord> RecordFrom(const nlohmann::json& value) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    const auto stars = value.find("stars");
    const auto moves = value.find("moves");
    // Whole numbers only: 2.0 is stored as a floating-point value and is refused.
    if (stars == value.end() || moves == value.end() || !stars->is_number_integer() ||
        !moves->is_number_integer()) {
        return std::nullopt;
    }
    const auto s = stars->get<long long>();
    const auto m = moves->get<long long>();
    // Checked while still long long, so the casts below cannot change a value; the upper limit is
    // the largest 32-bit int.
    if (s < 1 || s > 3 || m < 0 || m > 0x7FFFFFFF) {
        return std::nullopt;
    }
    return LevelRecord{static_cast<int>(s), static_cast<int>(m)};
}

// The stored document, or why it cannot be read; an absent key reads as an empty object.
struct Stored {
    std::string text;
    // Empty exactly when fault is set; RecordsOf and Check rely on this pairing.
    std::optional<nlohmann::json> document;
    std::string fault;
};

Stored Read() {
    Stored stored;
    const nlohmann::json& values = engine::Preferences::store().values();
    const auto it = values.find(LevelRecords::kKey);
    if (it == values.end()) {
        stored.document = nlohmann::json::object();
        return stored;
    }
    if (!it->is_string()) {
        // The value is turned into text so that Check can still put a copy aside.
        stored.text = it->dump();
        stored.fault = "it is not a text";
        return stored;
    }
    stored.text = it->get<std::string>();
    std::string error;
    stored.document = engine::ParseJsonWithinLimits(stored.text, error);
    if (!stored.document) {
        stored.fault = "it is not JSON (" + error + ")";
    } else if (!stored.document->is_object()) {
        // A valid array or number parses too, but has no named members to read, so it is dropped
        // and counts as a fault.
        stored.document.reset();
        stored.fault = "it is not a JSON object";
    }
    return stored;
}

// When skipped is given, it collects the refused names, quoted and separated by commas. A faulty
// document gives an empty map and leaves skipped alone.
std::map<std::string, LevelRecord> RecordsOf(const Stored& stored, std::string* skipped) {
    std::map<std::string, LevelRecord> records;
    if (!stored.document) {
        return records;
    }
    for (const auto& [name, value] : stored.document->items()) {
        if (const std::optional<LevelRecord> record = RecordFrom(value)) {
            records.emplace(name, *record);
        } else if (skipped != nullptr) {
            *skipped += (skipped->empty() ? "\"" : ", \"") + name + "\"";
        }
    }
    return records;
}

void Write(const std::map<std::string, LevelRecord>& records) {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [name, record] : records) {
        document[name] = {{"stars", record.stars}, {"moves", record.moves}};
    }
    engine::Preferences::SetString(LevelRecords::kKey, document.dump());
}

}  // namespace

// With a fewest of 4, 4 moves earn three stars, 5 or 6 earn two, and 7 earn one.
int StarsFor(int movesMade, int fewestMoves) {
    if (fewestMoves < 0 || movesMade <= fewestMoves) {
        return 3;
    }
    // Subtracted, not added: a fewest near the largest int must not overflow.
    return movesMade - fewestMoves <= kTwoStarSlack ? 2 : 1;
}

std::map<std::string, LevelRecord> LevelRecords::All() {
    return RecordsOf(Read(), nullptr);
}

LevelRecord LevelRecords::Of(const std::string& level) {
    const std::map<std::string, LevelRecord> records = All();
    const auto it = records.find(level);
    return it != records.end() ? it->second : LevelRecord{};
}

LevelRecord LevelRecords::Keep(const std::string& level, int stars, int moves) {
    std::map<std::string, LevelRecord> records = All();
    const LevelRecord win{std::clamp(stars, 1, 3), std::max(moves, 0)};
    const auto it = records.find(level);
    if (it == records.end()) {
        records.emplace(level, win);
        Write(records);
        return win;
    }
    // Stars and moves improve separately, so the best may combine two wins: 2 stars in 6 moves
    // followed by 1 star in 5 moves is kept as 2 stars and 5 moves.
    const LevelRecord best{std::max(it->second.stars, win.stars),
                           std::min(it->second.moves, win.moves)};
    // A win that improves nothing leaves the preferences unwritten.
    if (!(best == it->second)) {
        it->second = best;
        Write(records);
    }
    return best;
}

void LevelRecords::Check() {
    const Stored stored = Read();
    std::string skipped;
    const std::map<std::string, LevelRecord> records = RecordsOf(stored, &skipped);
    if (stored.fault.empty() && skipped.empty()) {
        return;
    }
    // The original text is copied under its own key before Write replaces it with the readable
    // records alone.
    const std::string kept = DataStorage::CorruptKeyFor(kKey, stored.text);
    engine::Preferences::SetString(kept, stored.text);
    const std::string why = !stored.fault.empty() ? stored.fault : "not a record: " + skipped;
    engine::Log::Warning(std::string("Level records: the text stored under \"") + kKey +
                         "\" cannot be read whole: " + why + "; it is kept under \"" + kept +
                         "\" and " + std::to_string(records.size()) + " readable records stay");
    Write(records);
}

}  // namespace Core::PlayerData
