#include <gtest/gtest.h>

#include "engine/runtime/engine_state.h"

namespace {

// Every test starts and ends with a fresh engine, so no test sees another's scene, log
// listeners, registrations or preferences, whichever fixture it uses.
class EngineResetListener final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& /*info*/) override {
        engine::EngineState::Reset();
    }
    void OnTestEnd(const ::testing::TestInfo& /*info*/) override {
        engine::EngineState::Reset();
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EngineResetListener());
    return RUN_ALL_TESTS();
}
