#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// The report of a run: the program's own keys with their defaults, then every section that a
// subsystem registered with engine::Report (which may replace a default).
nlohmann::ordered_json BuildReport(int frames);
// The counts of the engine log: "log", "warning" and "error" (errors, exceptions and failed
// assertions together).
nlohmann::ordered_json LogCounts();
// Writes the report; false (with an error in the log) when the file cannot be written.
// Whether `file` can take the report, checked before the run: a regular file (replaced) or a
// new file in an existing folder. A folder, a device or a FIFO (which would block the exit until
// someone reads it) is refused, with the reason in `error`.
bool CheckReportPath(const std::filesystem::path& file, std::string& error);

bool WriteReport(const std::filesystem::path& file, const nlohmann::ordered_json& report);

}  // namespace app
