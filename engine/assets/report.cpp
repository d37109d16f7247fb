/*
 * Keeps named JSON providers in the engine state, at most one per name, and on Fill merges their
 * values into the report object in the order the names were first set.
 */
#include "engine/assets/report.h"

#include <utility>
#include <vector>

#include "engine/runtime/engine_state.h"
#include "engine/runtime/log.h"

namespace engine {
namespace {

struct Section {
    std::string name;
    Report::Provider provider;
};

struct ReportState {
    std::vector<Section> sections;
};

std::vector<Section>& Sections() {
    return EngineState::Slot<ReportState>().sections;
}

}  // namespace

void Report::SetSection(std::string name, Provider provider) {
    for (Section& s : Sections()) {
        if (s.name == name) {
            // Replacing in place keeps the section's position, so setting "a", "b", then "a" again
            // still fills "a" first.
            s.provider = std::move(provider);
            return;
        }
    }
    Sections().push_back({std::move(name), std::move(provider)});
}

void Report::RemoveSection(std::string_view name) {
    std::erase_if(Sections(), [name](const Section& s) { return s.name == name; });
}

bool Report::HasSection(std::string_view name) {
    for (const Section& s : Sections()) {
        if (s.name == name) {
            return true;
        }
    }
    return false;
}

void Report::Fill(nlohmann::json& report) {
    for (const Section& s : Sections()) {
        if (!s.provider) {
            continue;
        }
        // The right side of the assignment runs first, so a provider that throws has not yet
        // created its key: a default already there stays, and only a missing key becomes null.
        try {
            report[s.name] = s.provider();
        } catch (const std::exception& e) {
            Log::Error("report: the \"" + s.name + "\" section failed: " + e.what());
            if (!report.contains(s.name)) {
                report[s.name] = nullptr;
            }
        }
    }
}

void Report::Clear() {
    Sections().clear();
}

}  // namespace engine
