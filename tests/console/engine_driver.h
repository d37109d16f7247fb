#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "engine/input.h"
#include "engine/preferences.h"
#include "engine/time.h"

namespace console_test {

// A preferences store of the test's own, on a file in a fresh temporary directory that is
// removed afterwards; the process-wide store is in memory again then.
class PreferencesSandbox {
public:
    PreferencesSandbox() {
        std::string pattern = (std::filesystem::temp_directory_path() / "console-prefs-XXXXXX");
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary directory for the preferences");
        }
        directory_ = pattern;
        engine::Preferences::Open(directory_ / "prefs.json");
    }
    ~PreferencesSandbox() {
        engine::Preferences::UseMemory();
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }
    PreferencesSandbox(const PreferencesSandbox&) = delete;
    PreferencesSandbox& operator=(const PreferencesSandbox&) = delete;

    const std::filesystem::path& directory() const { return directory_; }

private:
    std::filesystem::path directory_;
};

// One frame of scripted input: keys pressed and text typed in it.
inline void StageInput(const std::vector<engine::KeyCode>& keys, const std::string& text) {
    for (const auto key : keys) {
        engine::InputFeed::KeyDown(key);
        engine::InputFeed::KeyUp(key);
    }
    if (!text.empty()) {
        engine::InputFeed::Text(text);
    }
}

// Starts a headless frame of 1/60 s.
inline void BeginFrame() {
    engine::Time::BeginFrame(1.0f / 60.0f, engine::Time::realtimeSinceStartup() + 1.0 / 60.0);
    engine::InputFeed::BeginFrame();
}
inline void EndFrame() {}

}  // namespace console_test
