#include "engine/runtime/application.h"

#include "engine/runtime/engine_state.h"

namespace engine {
namespace {

struct ApplicationState {
    bool quitting = false;
    int targetFrameRate = -1;
};

ApplicationState& State() {
    return EngineState::Slot<ApplicationState>();
}

}  // namespace

void Application::Quit() {
    State().quitting = true;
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
