/*
 * Collects engine log messages in memory from construction to destruction, by subscribing itself
 * as a listener while the normal output is switched off.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/runtime/log.h"

namespace analytics_test {

// Keeps the log quiet and holds what was written.
class LogLines final : public engine::ILogListener {
public:
    struct Line {
        std::string message;
        engine::LogType type;
    };

    LogLines() {
        engine::Log::SetOutput(nullptr);
        engine::Log::Subscribe(this);
    }
    ~LogLines() {
        engine::Log::Unsubscribe(this);
        // Output goes back to stderr, whatever it was set to before.
        engine::Log::SetOutput(stderr);
    }
    // A copy would not be subscribed itself, yet its destructor would unsubscribe and turn the
    // output on again.
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    void OnLogMessage(const std::string& message, const std::string&,
                      engine::LogType type) override {
        lines.push_back({message, type});
    }

    std::vector<std::string> Messages() const {
        std::vector<std::string> all;
        for (const Line& line : lines) {
            all.push_back(line.message);
        }
        return all;
    }

    std::vector<Line> lines;
};

}  // namespace analytics_test
