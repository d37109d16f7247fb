// A program of its own: it counts every heap allocation.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/audio/audio_fixture.h"
#include "tests/common/allocation_counter.h"

namespace {

// Sounds requested every frame, some delayed, stops, side tracks and their fades: a load that
// repeats every 180 frames. Once the pools and buffers have grown to it, the audio group and the
// audio step allocate nothing.
TEST_F(AudioSystemsTest, SteadyFramesOfSoundsMusicAndFadesAllocateNothing) {
    Build();
    engine::AudioClip* a = Clip("a");
    engine::AudioClip* b = Clip("b");
    StateEntity& appState = *contexts().state.CreateEntity();
    appState.transitionMainMenu(true);
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            AudioEntity& request = *contexts().audio.CreateEntity();
            request.AddVolume(0.5f);
            request.AddRequestPlaySound(i % 2 == 0 ? a : b);
            if (i % 6 == 0) {
                request.AddDelayPlay(engine::Time::time() + 0.1f);
            }
            if (i % 180 == 0) {
                appState.transitionVictory(true);
            }
            if (i % 60 == 30) {
                contexts().audio.CreateEntity()->AddRequestStopPlaySound(a);
            }
            Frame();
        }
    };
    frames(3 * 180);
    const long before = rs_test::AllocationCount();
    frames(2 * 180);
    EXPECT_EQ(rs_test::AllocationCount() - before, 0);
    EXPECT_LT(device.events().size(), device.events().capacity());  // the record did not grow
}

}  // namespace
