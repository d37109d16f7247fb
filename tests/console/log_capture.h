/*
 * Subscribes itself to the engine log on construction, appends each message it is told to a vector
 * with its type, and unsubscribes on destruction.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/log.h"

namespace console_test {

// Collects what the engine log is told while it lives.
class LogCapture final : public engine::ILogListener {
public:
    struct Entry {
        std::string message;
        engine::LogType type;
    };

    LogCapture() { engine::Log::Subscribe(this); }
    ~LogCapture() { engine::Log::Unsubscribe(this); }
    // The log knows the listener by address, so a copy would unsubscribe without having
    // subscribed.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void OnLogMessage(const std::string& message, const std::string& /*stackTrace*/,
                      engine::LogType type) override {
        entries.push_back(Entry{message, type});
    }

    std::vector<Entry> entries;
};

}  // namespace console_test
