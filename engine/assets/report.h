#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Sections of the run report (--report FILE), filled by whichever subsystem owns the data:
//   engine::Report::SetSection("console", [] { return ConsoleRows(); });
// The program calls every provider once at exit and puts its value under the section's name; a
// provider for one of the program's own keys ("levelsWon", "level", ...) replaces its default.
// A provider that throws leaves the default (or null) and an error in the log.
struct Report {
    using Provider = std::function<nlohmann::json()>;

    static void SetSection(std::string name, Provider provider);
    static void RemoveSection(std::string_view name);
    static bool HasSection(std::string_view name);
    // Calls every provider and sets its key in `report`, in the order they were set.
    static void Fill(nlohmann::json& report);
    static void Clear();
};

}  // namespace engine
