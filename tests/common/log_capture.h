/*
 * Collects the engine's log messages in memory so that a test can ask what was logged.
 * Construction silences the log's output and subscribes the object; each message then arrives
 * through OnLogMessage and is appended to the list that the query methods search.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/runtime/log.h"

namespace rs_test {

// Keeps every log message of its lifetime and keeps the test's output quiet.
class LogCapture final : public engine::ILogListener {
public:
    struct Entry {
        std::string message;
        std::string stackTrace;
        engine::LogType type;
    };

    LogCapture() {
        engine::Log::SetOutput(nullptr);
        engine::Log::Subscribe(this);
    }
    ~LogCapture() {
        engine::Log::Unsubscribe(this);
        // Output returns to stderr, whatever it was set to before the capture.
        engine::Log::SetOutput(stderr);
    }
    // The log is given this object's address, and a copy's destructor would unsubscribe an object
    // that never subscribed.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void OnLogMessage(const std::string& message, const std::string& stackTrace,
                      engine::LogType type) override {
        entries.push_back({message, stackTrace, type});
    }

    int Count(engine::LogType type) const {
        int n = 0;
        for (const Entry& e : entries) {
            n += e.type == type ? 1 : 0;
        }
        return n;
    }
    // Matches any part of a message, with case; stack traces are not searched.
    bool Contains(const std::string& text) const {
        for (const Entry& e : entries) {
            if (e.message.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    // Every message, one a line (for failure output).
    std::string Text() const {
        std::string out;
        for (const Entry& e : entries) {
            out += e.message;
            out += '\n';
        }
        return out;
    }

    std::vector<Entry> entries;
};

}  // namespace rs_test
