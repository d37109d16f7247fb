#include "src/console/console_report.h"

#include "engine/assets/report.h"
#include "src/console/console_gui.h"

namespace console {

namespace {

const ConsoleGui* reportedGui = nullptr;
std::size_t lastDropped = 0;
// The rows of the last window that went away, for a report written after the scene is gone.
nlohmann::json& LastRows() {
    static nlohmann::json rows = nlohmann::json::array();
    return rows;
}

}  // namespace

nlohmann::json ConsoleReportRows(const ConsoleGui& gui) {
    nlohmann::json rows = nlohmann::json::array();
    const auto& history = gui.msgHistory();
    // The note of dropped rows is the window's, not a row: the report counts them apart.
    for (std::size_t i = gui.droppedRows() > 0 ? 1 : 0; i < history.size(); ++i) {
        rows.push_back({{"message", history[i].msg}, {"count", history[i].count}});
    }
    return rows;
}

void RegisterConsoleReport(const ConsoleGui& gui) {
    reportedGui = &gui;
    engine::Report::SetSection("console", [] {
        return reportedGui != nullptr ? ConsoleReportRows(*reportedGui) : LastRows();
    });
    // The rows the window dropped (its history is bounded), so the counts add up.
    engine::Report::SetSection("consoleRowsDropped", [] {
        return nlohmann::json(reportedGui != nullptr ? reportedGui->droppedRows() : lastDropped);
    });
}

void UnregisterConsoleReport(const ConsoleGui& gui) {
    if (reportedGui != &gui) {
        return;
    }
    LastRows() = ConsoleReportRows(gui);
    lastDropped = gui.droppedRows();
    reportedGui = nullptr;
}

}  // namespace console
