#include "app/run_report.h"

#include <fstream>

#include "engine/log.h"
#include "engine/report.h"

namespace app {

nlohmann::ordered_json LogCounts() {
    using engine::Log;
    using engine::LogType;
    return {{"log", Log::count(LogType::Log)},
            {"warning", Log::count(LogType::Warning)},
            {"error", Log::count(LogType::Error) + Log::count(LogType::Exception) +
                          Log::count(LogType::Assert)}};
}

nlohmann::ordered_json BuildReport(int frames) {
    nlohmann::ordered_json report;
    report["frames"] = frames;
    report["levelsWon"] = 0;
    report["openScreen"] = nullptr;
    report["level"] = nullptr;
    report["completeCount"] = 0;
    report["playerData"] = nlohmann::ordered_json::object();
    report["log"] = LogCounts();
    report["console"] = nlohmann::ordered_json::array();
    nlohmann::json sections = nlohmann::json::object();
    engine::Report::Fill(sections);
    for (auto it = sections.begin(); it != sections.end(); ++it) {
        // The sections' own member order is kept as far as the two JSON kinds allow.
        report[it.key()] = nlohmann::ordered_json::parse(it.value().dump());
    }
    return report;
}

bool WriteReport(const std::filesystem::path& file, const nlohmann::ordered_json& report) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out)
        out << report.dump(2) << '\n';
    out.flush();
    if (!out) {
        engine::Log::Error("game: cannot write the report to " + file.string());
        return false;
    }
    return true;
}

}  // namespace app
