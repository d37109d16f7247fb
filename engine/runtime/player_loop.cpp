#include "engine/runtime/player_loop.h"

#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/runtime/engine_state.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_pointer.h"

namespace engine {
namespace {

void OnePass(Scene& scene) {
    scene.GuiPass();
}

struct LoopHooks {
    PlayerLoop::GuiRunner gui = &OnePass;
};

LoopHooks& Hooks() {
    return EngineState::Slot<LoopHooks>();
}

}  // namespace

void PlayerLoop::SetGuiRunner(GuiRunner runner) {
    Hooks().gui = runner != nullptr ? runner : &OnePass;
}

void PlayerLoop::RunFrame(Scene& scene, float unscaledDelta, double realtime,
                          std::span<InputSource* const> inputs) {
    Time::BeginFrame(unscaledDelta, realtime);
    InputFeed::BeginFrame();
    for (InputSource* source : inputs) {
        if (source != nullptr) {
            source->FeedFrame(scene);
        }
    }
    RunFrame(scene);
}

void PlayerLoop::RunFrame(Scene& scene) {
    // Read once: a step that installs another GUI runner changes the next frame, not this one.
    const PlayerLoop::GuiRunner gui = Hooks().gui;
    // The UI hears the frame's pointer before any game code of the frame runs.
    UiPointer::Route(scene);
    scene.StartBehaviours();
    scene.UpdateBehaviours();
    // After Update, so a sound started this frame counts this frame as played: a clip of
    // length L started at time t has stopped in the first frame whose time is at or past t + L.
    Audio::Step(Time::unscaledDeltaTime());
    gui(scene);
    scene.DestroyPending();
}

}  // namespace engine
