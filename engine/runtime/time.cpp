/*
 * Keeps the frame clock in one engine-state slot. BeginFrame advances the clock and the getters
 * only read it, so deltas and sums hold still until the next BeginFrame or Reset.
 */
#include "engine/runtime/time.h"

#include <cmath>
#include <string>

#include "engine/runtime/engine_state.h"
#include "engine/runtime/log.h"

namespace engine {
namespace {

struct TimeState {
    // Sums are kept in double so long runs do not drift.
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    float scale = 1.0f;
    int frames = 0;
};

TimeState& State() {
    return EngineState::Slot<TimeState>();
}

}  // namespace

float Time::deltaTime() {
    return State().delta;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDelta;
}
float Time::time() {
    return static_cast<float>(State().time);
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(State().realtime);
}
float Time::timeScale() {
    return State().scale;
}
int Time::frameCount() {
    return State().frames;
}

void Time::timeScale(float scale) {
    // A NaN scale would stay in the running sum for good, and a negative one would run scaled time
    // backwards.
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Warning("Time.timeScale " + std::to_string(scale) +
                     " refused: it must be a finite number of at least 0; kept " +
                     std::to_string(State().scale));
        return;
    }
    // The current frame's delta is already computed, so the new scale first counts in the next
    // BeginFrame.
    State().scale = scale;
}

void Time::BeginFrame(float unscaledDelta, double realtime) {
    TimeState& s = State();
    s.unscaledDelta = unscaledDelta;
    // At scale 0.5 a frame of 0.02 s adds 0.01 s to time but 0.02 s to unscaledTime.
    s.delta = unscaledDelta * s.scale;
    s.unscaledTime += unscaledDelta;
    s.time += static_cast<double>(s.delta);
    s.realtime = realtime;
    ++s.frames;
}

void Time::Reset() {
    State() = TimeState{};
}

}  // namespace engine
