/*
 * Keeps the quit flag, exit code and target frame rate in one EngineState slot. Quit only records
 * the request; nothing here stops a loop.
 */
#include "engine/runtime/application.h"

#include <algorithm>

#include "engine/runtime/engine_state.h"

namespace engine {
namespace {

struct ApplicationState {
    bool quitting = false;
    int exitCode = 0;
    int targetFrameRate = -1;
};

ApplicationState& State() {
    return EngineState::Slot<ApplicationState>();
}

}  // namespace

void Application::Quit() {
    State().quitting = true;
}
void Application::Quit(int exitCode) {
    State().quitting = true;
    // The highest code wins: Quit(2) then Quit(1) leaves 2, and a negative code cannot lower the
    // initial 0.
    State().exitCode = std::max(State().exitCode, exitCode);
}
int Application::exitCode() {
    return State().exitCode;
}
bool Application::isQuitting() {
    return State().quitting;
}
int Application::targetFrameRate() {
    return State().targetFrameRate;
}
void Application::targetFrameRate(int fps) {
    State().targetFrameRate = fps;
}

void Application::Reset() {
    State() = ApplicationState{};
}

}  // namespace engine
