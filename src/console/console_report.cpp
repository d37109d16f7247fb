#include "src/console/console_report.h"

#include "engine/assets/report.h"
#include "src/console/console_gui.h"

namespace console {

namespace {

const ConsoleGui* reportedGui = nullptr;
// The rows of the last window that went away, for a report written after the scene is gone.
nlohmann::json& LastRows() {
    static nlohmann::json rows = nlohmann::json::array();
    return rows;
}

}  // namespace

nlohmann::json ConsoleReportRows(const ConsoleGui& gui) {
    nlohmann::json rows = nlohmann::json::array();
    for (const ConsoleGui::MsgData& row : gui.msgHistory()) {
        rows.push_back({{"message", row.msg}, {"count", row.count}});
    }
    return rows;
}

void RegisterConsoleReport(const ConsoleGui& gui) {
    reportedGui = &gui;
    engine::Report::SetSection("console", [] {
        return reportedGui != nullptr ? ConsoleReportRows(*reportedGui) : LastRows();
    });
}

void UnregisterConsoleReport(const ConsoleGui& gui) {
    if (reportedGui != &gui) {
        return;
    }
    LastRows() = ConsoleReportRows(gui);
    reportedGui = nullptr;
}

}  // namespace console
