/*
 * Builds the JSON report of a run, vets the path it is to go to and writes it there. BuildReport
 * lays down default keys first and then lets the sections registered with the engine overwrite or
 * extend them. The log counts are taken while the report is built, so an error that WriteReport
 * logs afterwards is not in them. CheckReportPath hands its reason back as text, while WriteReport
 * puts its own in the engine log.
 */
#include "app/run_report.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/assets/report.h"
#include "engine/runtime/log.h"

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
    // This kind of JSON object sorts its keys, so sections without a default are appended in
    // alphabetical order, while one named "level" keeps the place its default has.
    nlohmann::json sections = nlohmann::json::object();
    engine::Report::Fill(sections);
    for (auto it = sections.begin(); it != sections.end(); ++it) {
        // The sections' own member order is kept as far as the two JSON kinds allow. Text that
        // is not UTF-8 (typed into the console, say) gets replacement characters rather than
        // stopping the report.
        report[it.key()] = nlohmann::ordered_json::parse(
            it.value().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
    return report;
}

bool CheckReportPath(const std::filesystem::path& file, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    // A missing file is not refused here, since the run may create it; the folder check further
    // down decides.
    if (ec && ec != std::errc::no_such_file_or_directory) {
        error = "cannot write the report to " + file.string() + " (" + ec.message() + ")";
        return false;
    }
    if (fs::exists(status)) {
        if (fs::is_regular_file(status)) {
            return true;
        }
        error = "cannot write the report to " + file.string() +
                ": it is not a regular file (a folder, a device or a FIFO)";
        return false;
    }
    // A bare name such as report.json has no parent path, so the current folder stands in for it.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec)) {
        error = "cannot write the report to " + file.string() + ": the folder " + folder.string() +
                " does not exist";
        return false;
    }
    return true;
}

bool WriteReport(const std::filesystem::path& file, const nlohmann::ordered_json& report) {
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        engine::Log::Error("game: cannot write the report to " + file.string() + ": the folder " +
                           folder.string() + " does not exist");
        return false;
    }
    const std::string text =
        report.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    // The stream gives no cause of its own, so errno is cleared first; a value left by an earlier
    // call would otherwise be logged as the reason.
    errno = 0;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) {
        out << text;
    }
    // Flushing before the test brings out failures of buffered writes, such as a full disk.
    out.flush();
    if (!out) {
        const int error = errno;
        engine::Log::Error("game: cannot write the report to " + file.string() +
                           (error != 0 ? ": " + std::string(std::strerror(error)) : std::string()));
        return false;
    }
    return true;
}

}  // namespace app
