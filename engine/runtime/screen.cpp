#include "engine/runtime/screen.h"

#include "engine/runtime/engine_state.h"

namespace engine {
namespace {

struct ScreenState {
    int width = 720;
    int height = 1280;
};

ScreenState& State() {
    return EngineState::Slot<ScreenState>();
}

}  // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}

void Screen::SetSize(int width, int height) {
    // A zero size would divide by zero in every camera conversion.
    State().width = width > 0 ? width : 1;
    State().height = height > 0 ? height : 1;
}

}  // namespace engine
