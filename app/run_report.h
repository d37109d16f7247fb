#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

namespace app {

// The report of a run: the program's own keys with their defaults, then every section that a
// subsystem registered with engine::Report (which may replace a default).
nlohmann::ordered_json BuildReport(int frames);
// The counts of the engine log: "log", "warning" and "error" (errors, exceptions and failed
// assertions together).
nlohmann::ordered_json LogCounts();
// Writes the report; false (with an error in the log) when the file cannot be written.
bool WriteReport(const std::filesystem::path& file, const nlohmann::ordered_json& report);

}  // namespace app
