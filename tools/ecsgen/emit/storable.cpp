// The storage contract of the components marked "stored", with the one conversion they share and
// each stored record's two conversions.

#include <set>

#include "emit/emitters.h"
#include "emit/text.h"

namespace ecsgen {

// Builds the header and the source side by side as two texts and returns them as a pair of named
// files, header first. Apart from its opening banner the header is the same for every catalogue.
// The source varies in two places: which component headers it includes, and which records get a
// pair of conversions at its end.
std::vector<GeneratedFile> SavableDataFiles(const Catalogue& catalogue) {
    Text h;
    h(Header(AllSources(catalogue)));
    // The header needs only the forward declaration of the JSON type, so component headers that
    // include it are spared the full library. The protected copy operations let derived records be
    // copied while code holding just the interface cannot slice one.
    h.Lines(R"(
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace Core::DataStorage {

// A component that the data storage writes and reads under its record's full type name.
struct ISavableData {
    virtual ~ISavableData() = default;

    // The component's value as a general value.
    virtual nlohmann::json GetValue() const = 0;
    // Converts and keeps the value. A value that does not convert leaves the component as it
    // was and gives false.
    virtual bool SetValue(const nlohmann::json& newValue) = 0;

protected:
    ISavableData() = default;
    ISavableData(const ISavableData&) = default;
    ISavableData& operator=(const ISavableData&) = default;
};

// A number that converts to a 32-bit integer: an integer in range, or a float whose whole
// part is in range, its fraction dropped toward zero (3.7 gives 3, -3.7 gives -3). Texts,
// booleans, null, objects and arrays never convert.
bool ToInt32(const nlohmann::json& value, int& result);

}  // namespace Core::DataStorage
)");

    Text cpp;
    cpp(Header(AllSources(catalogue)));
    cpp(Include("savable_data.h"));
    cpp.Lines(R"(

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

)");
    // The definitions written below need their records declared, so a context's header is included
    // only if something in it is stored.
    for (const auto& ctx : catalogue.contexts) {
        if (AnyStored(Pointers(ctx))) {
            cpp(Include(FileStem(ctx.name) + "_components.h"));
        }
    }
    if (AnyStored(SharedComponents(catalogue))) {
        cpp(Include("shared_components.h"));
    }
    cpp();
    // The library's is_number_integer is also true for unsigned values, hence the explicit
    // exclusion: each kind is read at its own width before the range test. An unsigned 3000000000
    // exceeds 2147483647 and is refused. The result is assigned only after a test passes, which is
    // what lets SetValue hand over the live field.
    cpp.Lines(R"(
namespace Core::DataStorage {

bool ToInt32(const nlohmann::json& value, int& result) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        const auto v = value.get<std::int64_t>();
        if (v < kMin || v > kMax) {
            return false;
        }
        result = static_cast<int>(v);
        return true;
    }
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(kMax)) {
            return false;
        }
        result = static_cast<int>(v);
        return true;
    }
    if (value.is_number_float()) {
        // Toward zero, as a cast does; NaN fails every comparison, so it is refused.
        const double v = std::trunc(value.get<double>());
        if (!(v >= kMin && v <= kMax)) {
            return false;
        }
        result = static_cast<int>(v);
        return true;
    }
    return false;
}

}  // namespace Core::DataStorage

)");
    // Kept across all contexts, so a record met again in a later context is skipped; a second
    // definition would not link.
    std::set<std::string> done;
    for (const auto& ctx : catalogue.contexts) {
        for (const auto& c : ctx.components) {
            // A shared kind is one record, defined once.
            if (!c.stored || !done.insert(RecordFullName(c)).second) {
                continue;
            }
            // Only the first field is saved, so a stored component must have at least one, and it
            // must be an int for ToInt32 to bind to it.
            cpp.Lines(R"(
nlohmann::json ${record}::GetValue() const {
    return ${field};
}

bool ${record}::SetValue(const nlohmann::json& newValue) {
    return Core::DataStorage::ToInt32(newValue, ${field});
}

)",
                      {{"record", RecordCpp(c)}, {"field", c.fields[0].name}});
        }
    }
    return {{"savable_data.h", h.str()}, {"savable_data.cpp", cpp.str()}};
}

}  // namespace ecsgen
