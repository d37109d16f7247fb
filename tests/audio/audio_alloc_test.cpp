// A program of its own: it counts every heap allocation.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/audio/audio_fixture.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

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
    const long before = g_allocations.load();
    frames(2 * 180);
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_LT(device.events().size(), device.events().capacity());  // the record did not grow
}

}  // namespace
