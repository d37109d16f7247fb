#pragma once

#include <nlohmann/json.hpp>

namespace console {

class ConsoleGui;

// The window's message rows, oldest first: [{"message": text, "count": repeats}, ...].
nlohmann::json ConsoleReportRows(const ConsoleGui& gui);

// Makes the rows of `gui` the "console" section of the run report, while it lives, and the
// number of rows its bounded history dropped the "consoleRowsDropped" section.
void RegisterConsoleReport(const ConsoleGui& gui);
// Takes the section away again if it still belongs to `gui`.
void UnregisterConsoleReport(const ConsoleGui& gui);

}  // namespace console
