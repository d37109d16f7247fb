#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/preferences.h"
#include "engine/input/input.h"
#include "engine/runtime/engine_state.h"
#include "engine/runtime/time.h"
#include "tests/common/temp_dir.h"

namespace rs_test {

// Every test of a program linked with rs_test_main already starts and ends with a fresh engine
// (EngineState::Reset). This fixture does the same for a test that is run some other way, and
// is the place for helpers every engine-driven test wants.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() { engine::EngineState::Reset(); }
    ~EngineTest() override { engine::EngineState::Reset(); }
};

// A preferences store of the test's own, on a file in a fresh temporary directory that is
// removed afterwards; the process-wide store is in memory again then.
class PreferencesSandbox {
public:
    PreferencesSandbox() { engine::Preferences::Open(dir_.path() / "prefs.json"); }
    ~PreferencesSandbox() { engine::Preferences::UseMemory(); }
    PreferencesSandbox(const PreferencesSandbox&) = delete;
    PreferencesSandbox& operator=(const PreferencesSandbox&) = delete;

    const std::filesystem::path& directory() const { return dir_.path(); }

private:
    TempDir dir_;
};

// One frame of input: keys pressed (and let go) and text typed in it.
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

}  // namespace rs_test
