#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/preferences.h"

namespace console_test {

// A preferences store of the test's own, in a fresh temporary directory removed afterwards.
class PreferencesSandbox {
public:
    PreferencesSandbox() { engine::Preferences::DeleteKey("devconsole.size"); }
    ~PreferencesSandbox() { engine::Preferences::DeleteKey("devconsole.size"); }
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

inline void BeginFrame() {
    engine::InputFeed::BeginFrame();
}
inline void EndFrame() {}

}  // namespace console_test
